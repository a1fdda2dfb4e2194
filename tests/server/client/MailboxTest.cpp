/*
 * Drives the mailbox and reminder endpoints through the client fixture's post and logIn, checking
 * paging, who sees and deletes which rows, and the input limits. The fixture subclass adds three
 * helpers: page posts one page number and expects 200; everything walks all pages, using the page
 * count from the first reply; idOf finds a row by its content across all pages. Tests switch
 * accounts with logIn between steps, so every lookup runs as whoever logged in last.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/server/client/ClientFixture.h"
#include "tests/server/client/DemoAccounts.h"

namespace client_test {
namespace {

constexpr const char* kOtherParentPhone = "13800000006";

// Concatenates `times` copies of `piece`; zero or a negative count gives an empty string.
std::string repeated(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

class MailboxTest : public ClientTest {
 protected:
  // A reply other than 200 fails the test without stopping it, and the reply body is still
  // returned so the caller carries on.
  kit::Value page(const std::string& path, const std::string& number) {
    const auto answer = post(path, {{"page", number}});
    EXPECT_EQ(answer.state(), 200) << answer.reply.dump();
    return answer.reply;
  }
  // Every row of a user's list, page by page.
  kit::Value everything(const std::string& path) {
    kit::Value rows = kit::Value::array();
    const auto first = page(path, "1");
    // The reply's total is the number of pages, not rows: the demo parent's lists answer total 2
    // with ten rows on page one, so pages 1 and 2 are fetched. A missing total reads as 0 and
    // yields an empty array.
    for (long long number = 1; number <= first.value("total", 0LL); ++number) {
      const auto reply = page(path, std::to_string(number));
      for (const auto& row : reply["data"]) rows.push_back(row);
    }
    return rows;
  }
  // Returns the id of the first row whose content matches exactly, or an empty string when none
  // does; tests read the empty string as the row not being visible to the logged-in account.
  std::string idOf(const std::string& path, const std::string& content) {
    for (const auto& row : everything(path)) {
      if (row.value("content", "") == content) return row.value("id", "");
    }
    return {};
  }
};

// The demo parent's seeded letters and reminders fill page one with ten rows and spill onto page
// two, and page three is empty.
TEST_F(MailboxTest, TheDemoParentHasTwoPagesOfEach) {
  logIn();
  for (const std::string path : {"/mailbox/lists", "/remind/lists"}) {
    SCOPED_TRACE(path);
    const auto first = page(path, "1");
    EXPECT_EQ(first.value("total", 0), 2);
    EXPECT_EQ(first["data"].size(), 10u);
    EXPECT_GE(page(path, "2")["data"].size(), 2u);
    EXPECT_TRUE(page(path, "3")["data"].empty());
  }
  const auto letters = everything("/mailbox/lists");
  // The seed mixes answered and unanswered letters, so the count of rows with a reply must lie
  // strictly between zero and the number of rows.
  const auto answered = std::count_if(letters.begin(), letters.end(),
                                      [](const kit::Value& row) { return !row.value("reply", "").empty(); });
  EXPECT_GT(answered, 0);
  EXPECT_LT(answered, static_cast<long>(letters.size()));
  const auto reminders = everything("/remind/lists");
  // A handled reminder has state 2 together with the name of whoever confirmed it; some but not
  // all seeded reminders are handled.
  const auto handled = std::count_if(reminders.begin(), reminders.end(), [](const kit::Value& row) {
    return row.value("state", "") == "2" && !row.value("confirm_acc_name", "").empty();
  });
  EXPECT_GT(handled, 0);
  EXPECT_LT(handled, static_cast<long>(reminders.size()));
  // Both times are 19 characters, a full date and time with seconds; the next test reads the hour
  // and minute at offset 11.
  EXPECT_EQ(reminders[0].value("remind_time", "").size(), 19u);
  EXPECT_EQ(reminders[0].value("add_time", "").size(), 19u);
}

TEST_F(MailboxTest, AWrittenLetterAndReminderShowOnTopForTheirWriterOnly) {
  logIn(kOtherParentPhone);
  // The leading spaces and trailing newline are trimmed before storing, as the check on the newest
  // row shows.
  ASSERT_EQ(post("/mailbox/addmail", {{"content", "  请问周五几点放学？\n"}}).state(), 200);
  const auto added = post("/remind/add", {{"content", "今天舅舅来接"}, {"remind_time", "08:05"}});
  ASSERT_EQ(added.state(), 200) << added.reply.dump();
  EXPECT_EQ(page("/mailbox/lists", "1")["data"][0].value("content", ""), "请问周五几点放学？");
  const auto reminder = page("/remind/lists", "1")["data"][0];
  EXPECT_EQ(reminder.value("content", ""), "今天舅舅来接");
  // A reminder sent as 08:05 comes back as a full timestamp, whose characters 11 to 15 hold the
  // hour and minute; a new reminder starts in state 1.
  EXPECT_EQ(reminder.value("remind_time", "").substr(11, 5), "08:05");
  EXPECT_EQ(reminder.value("state", ""), "1");

  // Back on the demo parent, neither new row appears on any page of its lists.
  logIn();
  const auto letterId = idOf("/mailbox/lists", "请问周五几点放学？");
  EXPECT_TRUE(letterId.empty());
  EXPECT_TRUE(idOf("/remind/lists", "今天舅舅来接").empty());
}

TEST_F(MailboxTest, NobodyDeletesAnothersLetterOrReminder) {
  logIn(kOtherParentPhone);
  const std::string letterId = idOf("/mailbox/lists", "孩子对花生过敏，请食堂注意。");
  const std::string reminderId = idOf("/remind/lists", "今天妈妈来接");
  ASSERT_FALSE(letterId.empty());
  ASSERT_FALSE(reminderId.empty());

  // The teacher gets the same not-found message as for an id that does not exist, and both rows
  // stay in place for their writer.
  logIn(kTeacherPhone);
  EXPECT_EQ(post("/mailbox/delete", {{"mailbox_id", letterId}}).reply.value("msg", ""), "信件不存在");
  EXPECT_EQ(post("/remind/delete", {{"remind_id", reminderId}}).reply.value("msg", ""), "提醒不存在");

  logIn(kOtherParentPhone);
  EXPECT_EQ(idOf("/mailbox/lists", "孩子对花生过敏，请食堂注意。"), letterId);
  EXPECT_EQ(idOf("/remind/lists", "今天妈妈来接"), reminderId);
}

TEST_F(MailboxTest, TheWriterDeletesItsOwn) {
  logIn(kTeacherPhone);
  ASSERT_EQ(post("/mailbox/addmail", {{"content", "一封要删的信"}}).state(), 200);
  ASSERT_EQ(post("/remind/add", {{"content", "一条要删的提醒"}, {"remind_time", "23:59"}}).state(), 200);
  // idOf runs as the teacher, who just wrote both rows, so it finds their ids; the reminder
  // deletion replies with a success text in data.
  const auto letter = post("/mailbox/delete", {{"mailbox_id", idOf("/mailbox/lists", "一封要删的信")}});
  EXPECT_EQ(letter.state(), 200) << letter.reply.dump();
  const auto reminder = post("/remind/delete", {{"remind_id", idOf("/remind/lists", "一条要删的提醒")}});
  EXPECT_EQ(reminder.state(), 200) << reminder.reply.dump();
  EXPECT_EQ(reminder.reply.value("data", ""), "删除成功");
  EXPECT_TRUE(idOf("/mailbox/lists", "一封要删的信").empty());
  EXPECT_TRUE(idOf("/remind/lists", "一条要删的提醒").empty());
}

TEST_F(MailboxTest, TheCapsAndFormatsAreHeldAndStoreNothing) {
  // The teacher account holds no letters or reminders, so after the refusals both lists must still
  // report total 0.
  logIn(kTeacherPhone);
  struct Case {
    std::string name;
    std::string path;
    kit::Value params;
    int state;
    std::string msg;
  };
  // Each case breaks one rule: 201 repeated characters, whitespace-only content, a missing time,
  // hour 24, minute 60, a one-digit hour, a time with seconds, a non-numeric id or page zero. A
  // time passes only as a two-digit hour and a two-digit minute.
  const std::vector<Case> refused = {
      {"201 characters", "/mailbox/addmail", {{"content", repeated("信", 201)}}, 400, "内容超过限定字数"},
      {"blank letter", "/mailbox/addmail", {{"content", " \n\t"}}, 400, "请输入意见内容"},
      {"blank reminder", "/remind/add", {{"content", "  "}, {"remind_time", "08:00"}}, 400, "请输入提醒内容"},
      {"no time", "/remind/add", {{"content", "没有时间"}}, 400, "请选择提醒时间"},
      {"hour 24", "/remind/add", {{"content", "没有时间"}, {"remind_time", "24:00"}}, 400, "提醒时间格式应为HH:mm"},
      {"minute 60", "/remind/add", {{"content", "没有时间"}, {"remind_time", "12:60"}}, 400, "提醒时间格式应为HH:mm"},
      {"one digit", "/remind/add", {{"content", "没有时间"}, {"remind_time", "8:05"}}, 400, "提醒时间格式应为HH:mm"},
      {"with seconds",
       "/remind/add",
       {{"content", "没有时间"}, {"remind_time", "08:05:00"}},
       400,
       "提醒时间格式应为HH:mm"},
      {"malformed id", "/mailbox/delete", {{"mailbox_id", "1 or 1=1"}}, 404, "信件不存在"},
      {"page zero", "/remind/lists", {{"page", "0"}}, 400, "页码错误"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.name);
    const auto answer = post(c.path, c.params);
    EXPECT_EQ(answer.state(), c.state) << answer.reply.dump();
    EXPECT_EQ(answer.reply.value("msg", ""), c.msg);
  }
  EXPECT_EQ(page("/mailbox/lists", "1").value("total", -1), 0);
  EXPECT_EQ(page("/remind/lists", "1").value("total", -1), 0);

  // Exactly 200 copies is accepted, which puts the cap between 200 and 201; the letter is deleted
  // again so the teacher's list ends empty.
  const std::string exactly200 = repeated("园", 200);
  ASSERT_EQ(post("/mailbox/addmail", {{"content", exactly200}}).state(), 200);
  EXPECT_FALSE(idOf("/mailbox/lists", exactly200).empty());
  ASSERT_EQ(post("/mailbox/delete", {{"mailbox_id", idOf("/mailbox/lists", exactly200)}}).state(), 200);
}

}  // namespace
}  // namespace client_test
