/*
 * Tests ChatRows, the list that mixes message rows with time rows, where a time row has no model
 * and is written "T" here. Each test builds models with `modelAt`, changes the rows by appending,
 * removing or prepending, and compares the flattened texts from `textsOf`. The tests also check
 * the time interval mark, which holds the millisecond timestamp of the newest message that got a
 * time row.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "services/chatkit/ChatRows.h"

namespace services::test {
namespace {

using Texts = std::vector<std::string>;

// The message id is the text, so rows can be told apart. The timestamp is in milliseconds: 660
// seconds gives 660000.
std::shared_ptr<MessageModel> modelAt(const std::string& text, std::int64_t seconds) {
  Message message;
  message.messageId = text;
  message.from = "ann";
  message.content = MessageContent::makeText(text);
  message.timestamp = seconds * 1000;
  return std::make_shared<MessageModel>(message, "ann");
}

Texts textsOf(const ChatRows& rows) {
  Texts texts;
  for (std::size_t row = 0; row < rows.size(); ++row) {
    const auto model = rows.modelAt(row);
    // A row with no model is a time row.
    texts.push_back(model ? model->text : "T");
  }
  return texts;
}

// Rows "T a b T c T d": a and b a minute apart, then ten minutes to c and to d.
ChatRows sampleRows() {
  ChatRows rows;
  // The gaps are 60, 600 and 600 seconds. The 60 second gap gets no time row, and each 600 second
  // gap gets one, so c and d are each headed by "T".
  rows.append({modelAt("a", 0), modelAt("b", 60), modelAt("c", 660), modelAt("d", 1260)});
  return rows;
}

TEST(ChatRowsTest, SampleRowsHaveTimeRowsAtTheirGaps) {
  EXPECT_EQ(textsOf(sampleRows()), (Texts{"T", "a", "b", "T", "c", "T", "d"}));
  // This is d's timestamp, 1260 × 1000, because d is the last message that got a time row.
  EXPECT_EQ(sampleRows().timeIntervalMark(), 1'260'000);
}

// The row to remove and the texts expected after the removal.
struct RemoveCase {
  std::size_t row;
  Texts left;
};

TEST(ChatRowsTest, RemovingAMessageTakesTheTimeRowThatHeadsNothingAnymore) {
  const std::vector<RemoveCase> cases = {
      {1, {"T", "b", "T", "c", "T", "d"}},       // followed by a message: its time row stays for b
      {2, {"T", "a", "T", "c", "T", "d"}},       // no time row above
      {4, {"T", "a", "b", "T", "d"}},            // followed by a time row
      {6, {"T", "a", "b", "T", "c"}},            // the last row
      {0, {"T", "a", "b", "T", "c", "T", "d"}},  // a time row is not a message: nothing happens
  };
  for (const auto& removal : cases) {
    SCOPED_TRACE(removal.row);
    auto rows = sampleRows();
    rows.removeMessageAt(removal.row);
    EXPECT_EQ(textsOf(rows), removal.left);
    // Removal never moves the mark, even when d, the message that set it, is removed in case 6.
    EXPECT_EQ(rows.timeIntervalMark(), 1'260'000);
  }
}

TEST(ChatRowsTest, RemovingTheLastMessageClearsTheMark) {
  ChatRows rows;
  rows.append({modelAt("only", 5)});
  // The removed indices come back highest first: the message at 1, then its orphaned time row at
  // 0.
  EXPECT_EQ(rows.removeMessageAt(1), (std::vector<std::size_t>{1, 0}));
  EXPECT_TRUE(rows.empty());
  // An empty list drops the mark, so the next append starts over with a time row.
  EXPECT_EQ(rows.timeIntervalMark(), ChatRows::noMark);
  rows.append({modelAt("next", 6)});
  EXPECT_EQ(textsOf(rows), (Texts{"T", "next"}));
}

TEST(ChatRowsTest, AClearedMarkGivesTheNextMessageATimeRow) {
  ChatRows rows;
  rows.append({modelAt("a", 0)});
  // Clearing the mark forces a time row even for a gap of one second.
  rows.setTimeIntervalMark(ChatRows::noMark);
  rows.append({modelAt("b", 1)});
  EXPECT_EQ(textsOf(rows), (Texts{"T", "a", "T", "b"}));
}

TEST(ChatRowsTest, PrependingJoinsOrKeepsTheTimeRowBetweenPages) {
  ChatRows close;
  close.append({modelAt("c", 200)});
  // The return is the net growth in rows. "T c" becomes "T a b c", which is 2 more, because c
  // joins the close page under its single time row.
  EXPECT_EQ(close.prepend({modelAt("a", 0), modelAt("b", 100)}), 2);
  EXPECT_EQ(textsOf(close), (Texts{"T", "a", "b", "c"}));

  ChatRows apart;
  apart.append({modelAt("c", 1000)});
  // With 1000 seconds between b and c, c keeps its own time row, so the growth is 3.
  EXPECT_EQ(apart.prepend({modelAt("a", 0), modelAt("b", 100)}), 3);
  EXPECT_EQ(textsOf(apart), (Texts{"T", "a", "b", "T", "c"}));
  // Prepending older messages leaves the mark on c.
  EXPECT_EQ(apart.timeIntervalMark(), 1'000'000);

  ChatRows empty;
  EXPECT_EQ(empty.prepend({}), 0);
  // Prepending to an empty list adds a time row and a, which is 2 rows, and sets the mark to a's
  // timestamp, 0.
  EXPECT_EQ(empty.prepend({modelAt("a", 0)}), 2);
  EXPECT_EQ(empty.timeIntervalMark(), 0);
}

}  // namespace
}  // namespace services::test
