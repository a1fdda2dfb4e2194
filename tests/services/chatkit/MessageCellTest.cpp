/*
 * Tests of MessageCell, both on its own and through the chat screen. modelOf builds a one-off
 * message model, and cellFor lays out a 375-wide cell at the height heightFor gives, so each case
 * sees the cell as a table would size it. Cases cover how send status maps to spinner, retry
 * button or read label, and which body view and side each content kind gets. They also check that
 * row height grows with text and that a screen makes message rows through an installed factory.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/ui/ActivityIndicator.h"
#include "kit/ui/Button.h"
#include "kit/ui/Label.h"
#include "kit/ui/NavigationBar.h"
#include "services/chatkit/MessageCell.h"
#include "services/chatkit/TimeRowCell.h"
#include "tests/services/chatkit/ChatScreenFixture.h"

namespace services::test {
namespace {

// Fills only the fields the cells read. The model is built with "ann" as its second argument, and
// the cases treat ann's messages as the sent ones.
std::shared_ptr<MessageModel> modelOf(MessageContent content, const std::string& from, MessageSendStatus status) {
  Message message;
  message.messageId = "m1";
  message.from = from;
  message.to = from == "ann" ? "bob" : "ann";
  message.content = std::move(content);
  message.status = status;
  return std::make_shared<MessageModel>(message, "ann");
}

std::shared_ptr<MessageCell> cellFor(const std::shared_ptr<MessageModel>& model) {
  auto cell =
      std::make_shared<MessageCell>(bodyKindOf(*model), model->isSender(), MessageCell::reuseIdentifierFor(*model));
  cell->setFrame({0, 0, 375, MessageCell::heightFor(*model, ChatLook{}, 375)});
  cell->setModel(model);
  // Forces layout so the subviews' frames and visibility are set before the assertions.
  cell->layoutIfNeeded();
  return cell;
}

struct StatusCase {
  const char* from;
  MessageSendStatus status;
  bool readAcked;
  bool spinning;
  bool retryShown;
  bool readShown;
};

// Delivering shows the spinner, and failure or pending shows the retry button. The read label
// needs a successful send that was read-acked. bob's message shows none of them, even when acked.
TEST(MessageCellTest, SendStatusShowsAsSpinnerRetryButtonOrReadLabel) {
  const std::vector<StatusCase> cases = {
      {"ann", MessageSendStatus::delivering, false, true, false, false},
      {"ann", MessageSendStatus::successful, false, false, false, false},
      {"ann", MessageSendStatus::successful, true, false, false, true},
      {"ann", MessageSendStatus::failure, false, false, true, false},
      {"ann", MessageSendStatus::pending, false, false, true, false},
      {"bob", MessageSendStatus::successful, true, false, false, false},
  };
  for (const auto& expected : cases) {
    SCOPED_TRACE(std::string(expected.from) + " " + std::to_string(static_cast<int>(expected.status)));
    auto model = modelOf(MessageContent::makeText("hi"), expected.from, expected.status);
    model->isReadAcked = expected.readAcked;
    const auto cell = cellFor(model);
    EXPECT_EQ(cell->activityIndicator()->isAnimating(), expected.spinning);
    EXPECT_EQ(!cell->retryButton()->isHidden(), expected.retryShown);
    EXPECT_EQ(!cell->readLabel()->isHidden(), expected.readShown);
  }
}

TEST(MessageCellTest, EachBodyKindGetsItsContentAndSide) {
  const auto sent = cellFor(modelOf(MessageContent::makeVoice("/tmp/v.wav", 12), "ann", MessageSendStatus::successful));
  EXPECT_EQ(sent->bodyKind(), MessageBodyKind::voice);
  // On a sent message the avatar sits right of the bubble; on a received one, left of it.
  EXPECT_GT(sent->avatarView()->frame().minX(), sent->bubbleView()->frame().minX());
  const auto voice = std::dynamic_pointer_cast<VoiceBodyView>(sent->bodyView());
  ASSERT_TRUE(voice);
  EXPECT_EQ(voice->durationLabel()->text(), "12''");

  const auto received =
      cellFor(modelOf(MessageContent::makeLocation(31.2, 121.5, "上海"), "bob", MessageSendStatus::successful));
  EXPECT_EQ(received->bodyKind(), MessageBodyKind::location);
  EXPECT_LT(received->avatarView()->frame().minX(), received->bubbleView()->frame().minX());
  EXPECT_EQ(std::dynamic_pointer_cast<LocationBodyView>(received->bodyView())->addressLabel()->text(), "上海");

  EXPECT_EQ(bodyKindOf(*modelOf(MessageContent::makeImage("/tmp/p.png"), "bob", MessageSendStatus::successful)),
            MessageBodyKind::picture);
  // The same text from either side gets a different reuse identifier, so cells of one side are
  // never reused for the other.
  EXPECT_NE(
      MessageCell::reuseIdentifierFor(*modelOf(MessageContent::makeText("a"), "ann", MessageSendStatus::successful)),
      MessageCell::reuseIdentifierFor(*modelOf(MessageContent::makeText("a"), "bob", MessageSendStatus::successful)));
}

TEST(MessageCellTest, LongerTextMakesATallerRow) {
  const ChatLook look;
  const auto shortRow = MessageCell::heightFor(*modelOf(MessageContent::makeText("hi"), "bob", {}), look, 375);
  const auto longRow =
      MessageCell::heightFor(*modelOf(MessageContent::makeText(std::string(400, 'x')), "bob", {}), look, 375);
  // Even a one-word row is at least as tall as the avatar plus the padding above and below.
  EXPECT_GE(shortRow, look.avatarSize + 2 * MessageCell::verticalPadding);
  EXPECT_GT(longRow, shortRow + 40);
}

// The application's cell: it names the sender after the kit has shown the message.
class NamingCell : public MessageCell {
 public:
  using MessageCell::MessageCell;
  // Calls the base first so the kit fills the cell, then overwrites the name it set.
  void setModel(std::shared_ptr<MessageModel> model) override {
    MessageCell::setModel(model);
    nameLabel()->setText("name of " + model->message().from);
  }
};

class MessageCellFactoryTest : public ChatScreenFixture {};

TEST_F(MessageCellFactoryTest, TheScreenMakesItsCellsThroughTheFactory) {
  storeFromAnn("hello");
  auto screen = std::make_shared<ChatViewController>(ann, "bob", ChatType::single);
  screen->setMessageCellFactory([](const MessageModel& model, const std::string& identifier) {
    return std::make_shared<NamingCell>(bodyKindOf(model), model.isSender(), identifier);
  });
  navigation = kit::NavigationController::withRootViewController(screen);
  navigation->navigationBar()->setTranslucent(false);
  tester.window().setRootContent(navigation);
  tester.settle();
  const auto cell = std::dynamic_pointer_cast<NamingCell>(screen->tableView()->cellForRowAtIndexPath({0, 1}));
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->nameLabel()->text(), "name of ann");
  // Row 0 is still a TimeRowCell, so the factory makes only message rows.
  EXPECT_TRUE(std::dynamic_pointer_cast<TimeRowCell>(screen->tableView()->cellForRowAtIndexPath({0, 0})));
}

}  // namespace
}  // namespace services::test
