/*
 * Checks the notice list's order and paging, the per-reader read marks set through /notice/read,
 * and the refusals of bad ids, accounts and pages. The fixture's page posts one page number and
 * expects 200, and readMarkOf picks a notice's is_read out of a page of rows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/server/client/ClientFixture.h"
#include "tests/server/client/DemoAccounts.h"

namespace client_test {
namespace {

// Returns "absent" when the id is not on the page, so a missing row cannot be mistaken for an
// unread one.
std::string readMarkOf(const kit::Value& rows, const std::string& id) {
  for (const auto& row : rows) {
    if (row.value("id", "") == id) return row.value("is_read", "");
  }
  return "absent";
}

class NoticeTest : public ClientTest {
 protected:
  kit::Value page(const std::string& number) {
    const auto answer = post("/notice/lists", {{"page", number}});
    EXPECT_EQ(answer.state(), 200) << answer.reply.dump();
    return answer.reply;
  }
};

TEST_F(NoticeTest, PagesComeNewestFirstWithTheReadersOwnMarks) {
  logIn();
  const auto first = page("1");
  EXPECT_EQ(first.value("total", 0), 2);
  // Thirteen notices at ten per page: ids 13 to 4 fill page one and 3 to 1 fill page two, so the
  // total, a page count, is 2.
  EXPECT_EQ(idsOf(first["data"]), (std::vector<std::string>{"13", "12", "11", "10", "9", "8", "7", "6", "5", "4"}));
  EXPECT_EQ(idsOf(page("2")["data"]), (std::vector<std::string>{"3", "2", "1"}));
  EXPECT_TRUE(page("3")["data"].empty());

  // Dated from the first start: the newest at midnight, the one before at 17:30 the day before.
  const auto& newest = first["data"][0];
  EXPECT_EQ(newest.value("add_time", "").size(), 19u);
  const auto secondsOf = [](const kit::Value& row) { return std::stoll(row.value("add_time_i", "0")); };
  // add_time_i holds seconds, and 17:30 to midnight is 6 × 3600 + 30 × 60 = 23400 seconds.
  EXPECT_EQ(secondsOf(newest) - secondsOf(first["data"][1]), 6 * 3600 + 30 * 60);
  EXPECT_EQ(newest.value("add_user", ""), "张园长");
  // The content carries an image tag whose source points under the seed notice folder.
  EXPECT_NE(newest.value("content", "").find("src=\"/seed/notice/"), std::string::npos);
  EXPECT_EQ(first["data"][1].value("is_top", ""), "1");
  EXPECT_EQ(readMarkOf(first["data"], "6"), "1");  // the demo parent has read the older ones
  EXPECT_EQ(readMarkOf(first["data"], "11"), "0");
}

TEST_F(NoticeTest, AReadMarkBelongsToTheReaderAlone) {
  // Notice 12 starts unread for the teacher; marking it read twice answers 200 both times, and the
  // demo parent's mark for it stays 0.
  logIn(kTeacherPhone);
  EXPECT_EQ(readMarkOf(page("1")["data"], "12"), "0");
  const auto read = post("/notice/read", {{"id", "12"}});
  EXPECT_EQ(read.state(), 200) << read.reply.dump();
  EXPECT_EQ(readMarkOf(page("1")["data"], "12"), "1");
  EXPECT_EQ(post("/notice/read", {{"id", "12"}}).state(), 200);  // reading again changes nothing

  logIn();
  EXPECT_EQ(readMarkOf(page("1")["data"], "12"), "0");
}

TEST_F(NoticeTest, RefusalsSayWhyAndMarkNothing) {
  // The parent's own id is needed so that the unknown-notice case fails on the notice and not on
  // the account.
  const auto parent = logIn();
  const std::string parentId = parent.value("id", "");
  struct Case {
    std::string name;
    std::string path;
    kit::Value params;
    int state;
    std::string msg;
  };
  // Naming another account_id is refused with 400; an unknown or non-numeric notice id answers
  // 404; a page of zero or of non-digits is 400.
  const std::vector<Case> cases = {
      {"another account", "/notice/read", {{"id", "11"}, {"account_id", "1"}}, 400, "只能标记自己的已读"},
      {"unknown notice", "/notice/read", {{"id", "999"}, {"account_id", parentId}}, 404, "通知不存在"},
      {"malformed id", "/notice/read", {{"id", "11x"}}, 404, "通知不存在"},
      {"page zero", "/notice/lists", {{"page", "0"}}, 400, "页码错误"},
      {"page not a number", "/notice/lists", {{"page", "one"}}, 400, "页码错误"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto answer = post(c.path, c.params);
    EXPECT_EQ(answer.state(), c.state) << answer.reply.dump();
    EXPECT_EQ(answer.reply.value("msg", ""), c.msg);
  }
  // None of the refused reads marked notice 11 as read for the parent.
  EXPECT_EQ(readMarkOf(page("1")["data"], "11"), "0");
}

}  // namespace
}  // namespace client_test
