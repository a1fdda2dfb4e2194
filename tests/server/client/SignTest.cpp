/*
 * Tests the parent-side attendance paths: monthly day marks, a day's detail, today's class
 * ranking, the card swipe log, leave requests and pickup reports. Dates come from the service's
 * clock through now and day, so expectations follow the seeded data relative to the service's
 * today. ok posts and expects 200, total reads a list's page count, and flagsOf reduces a month to
 * one flag string per day. Refusal tests compare lists before and after to show that nothing was
 * stored.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/foundation/Calendar.h"
#include "kit/foundation/DateFormatter.h"
#include "tests/server/client/ClientFixture.h"
#include "tests/server/client/DemoAccounts.h"

namespace client_test {
namespace {

class SignTest : public ClientTest {
 protected:
  // Reads the service's clock rather than the host's, so day(0) is the service's today.
  kit::Date now() { return service().clock().now(); }
  // Formats today plus offset days as yyyy-MM-dd; negative offsets give earlier days.
  std::string day(int offset) {
    return kit::DateFormatter("yyyy-MM-dd").stringFromDate(kit::Calendar().addingDays(now(), offset));
  }

  kit::Value ok(const std::string& path, const kit::Value& params) {
    const auto answer = post(path, params);
    EXPECT_EQ(answer.state(), 200) << path << " " << answer.reply.dump();
    return answer.reply;
  }

  // The -1 default makes a reply without total fail any comparison against 0.
  long long total(const std::string& path) { return ok(path, {{"page", "1"}}).value("total", -1LL); }
};

std::vector<std::string> flagsOf(const kit::Value& days) {
  std::vector<std::string> flags;
  // An empty entry is a day with no record and maps to "none"; an entry without a flag gives the
  // empty string, which the month test counts as the leave day.
  for (const auto& entry : days) flags.push_back(entry.empty() ? "none" : entry.value("flag", ""));
  return flags;
}

TEST_F(SignTest, TheDemoParentsMonthsHaveMarksAndTheirDaysOpen) {
  logIn();
  const auto thisMonth = ok("/sign/lists", {{"date", day(0)}})["data"];
  const auto components = kit::Calendar().components(now());
  // The current month answers one entry per calendar day, indexed from zero, so today sits at its
  // day number minus one.
  ASSERT_EQ(thisMonth.size(), static_cast<std::size_t>(kit::Calendar().daysInMonth(now())));
  // Today the children have come in but not yet gone home.
  EXPECT_EQ(thisMonth[static_cast<std::size_t>(components.day - 1)].value("flag", ""), "0");

  // The month before in the form a month move sends, with every kind of day.
  const int year = components.month == 1 ? components.year - 1 : components.year;
  const int month = components.month == 1 ? 12 : components.month - 1;
  const auto flags = flagsOf(ok("/sign/lists", {{"date", std::to_string(year) + "-" + std::to_string(month)}})["data"]);
  EXPECT_GT(std::count(flags.begin(), flags.end(), "1"), 10);
  EXPECT_GE(std::count(flags.begin(), flags.end(), "0"), 2);
  EXPECT_GE(std::count(flags.begin(), flags.end(), "none"), 8);  // weekends and an absence
  EXPECT_GE(std::count(flags.begin(), flags.end(), ""), 1);      // the day of the approved leave

  // Today's detail starts with the morning sign-in and its photo.
  const auto today = ok("/sign/detail", {{"date", day(0)}})["data"];
  ASSERT_FALSE(today["sign"].empty());
  EXPECT_EQ(today["sign"][0].value("categ", ""), "sign_in");
  EXPECT_NE(today["sign"][0].value("sign_pic", ""), "");
}

TEST_F(SignTest, TodaysRankingIsTheCallersClass) {
  logIn();
  const auto ranking = ok("/sign/ranklist", kit::Value::object())["data"];
  ASSERT_GE(ranking.size(), 4u);
  // The demo child is second in its class's ranking, and a child from another class never appears.
  EXPECT_EQ(ranking[1].value("name", ""), "刘乐乐");
  for (const auto& entry : ranking) EXPECT_NE(entry.value("name", ""), "郑果果");  // another class

  logIn(kTeacherPhone);
  // The teacher sees the same ranking and the principal sees an empty one.
  EXPECT_EQ(ok("/sign/ranklist", kit::Value::object())["data"], ranking);
  logIn(kPrincipalPhone);
  EXPECT_TRUE(ok("/sign/ranklist", kit::Value::object())["data"].empty());
}

TEST_F(SignTest, TheCardLogPagesFromZeroBackFromTheMonthItOpensOn) {
  logIn();
  // This log pages from zero and total is the page count: pages 0 to total - 1 have rows and page
  // total is empty.
  const auto first = ok("/sign/logs", {{"date", day(0)}, {"page", "0"}});
  const long long pages = first.value("total", 0LL);
  EXPECT_GT(pages, 1);
  ASSERT_EQ(first["data"].size(), 10u);
  EXPECT_EQ(first["data"][0].value("card_no", ""), "0012345678");
  EXPECT_EQ(first["data"][0].value("do_time", "").substr(0, 10), day(0));  // newest first
  EXPECT_FALSE(ok("/sign/logs", {{"date", day(0)}, {"page", std::to_string(pages - 1)}})["data"].empty());
  EXPECT_TRUE(ok("/sign/logs", {{"date", day(0)}, {"page", std::to_string(pages)}})["data"].empty());

  // From a month move's date: that month's last swipe first, none of a later month.
  const auto components = kit::Calendar().components(now());
  // Same previous-month wrap as above, sent unpadded.
  const std::string lastMonth = components.month == 1
                                    ? std::to_string(components.year - 1) + "-12"
                                    : std::to_string(components.year) + "-" + std::to_string(components.month - 1);
  const auto older = ok("/sign/logs", {{"date", lastMonth}, {"page", "0"}});
  ASSERT_FALSE(older["data"].empty());
  // The bound is the first of the current month as yyyy-MM-01; because both strings start with a
  // fixed-width date, string order is date order.
  EXPECT_LT(older["data"][0].value("do_time", ""), day(0).substr(0, 8) + "01");
}

TEST_F(SignTest, StaffHaveNoChildOnTheParentsPaths) {
  for (const char* phone : {kTeacherPhone, kPrincipalPhone}) {
    SCOPED_TRACE(phone);
    logIn(phone);
    // Staff accounts have no child, so the list paths answer 200 with nothing, while detail and
    // adding a leave are refused with a message.
    EXPECT_TRUE(ok("/sign/lists", {{"date", day(0)}})["data"].empty());
    EXPECT_EQ(ok("/sign/logs", {{"date", day(0)}, {"page", "0"}}).value("total", -1LL), 0);
    EXPECT_EQ(total("/sign/leave"), 0);
    EXPECT_EQ(total("/sign/instead"), 0);
    const auto detail = post("/sign/detail", {{"date", day(0)}});
    EXPECT_EQ(detail.state(), 400);
    EXPECT_EQ(detail.reply.value("msg", ""), "只有家长可以查看孩子的接送记录");
    const auto leave = post("/sign/addleave", {{"content", "请假"}, {"start_time", day(1)}, {"end_time", day(1)}});
    EXPECT_EQ(leave.reply.value("msg", ""), "只有家长可以为孩子请假");
  }
}

TEST_F(SignTest, ALeaveRequestKeepsItsRulesAndARefusalStoresNothing) {
  logIn();
  const auto before = ok("/sign/leave", {{"page", "1"}});
  struct Case {
    std::string name;
    std::string content;
    std::string start;
    std::string end;
    std::string msg;
  };
  // Two hundred characters is the most a remark may hold; the case with one more is refused.
  std::string longest;
  for (int i = 0; i < 200; ++i) longest += "假";
  // The blank remark includes an ideographic space, which also counts as blank; an end date
  // without its zero padding is refused, and so is a day that does not exist.
  const std::vector<Case> cases = {
      {"blank remark", " \u3000 ", day(1), day(2), "请输入备注"},
      {"remark too long", longest + "a", day(1), day(2), "备注内容不能超过200个字"},
      {"no such day", "生病", "2030-02-30", day(2), "请选择正确的开始时间"},
      {"missing zero", "生病", day(1), day(2).substr(0, 5) + "1-1", "请选择正确的结束时间"},
      {"start after end", "生病", day(2), day(1), "开始时间不能大于结束时间"},
      {"start before today", "生病", day(-1), day(1), "开始时间不能早于今天"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto answer = post("/sign/addleave", {{"content", c.content}, {"start_time", c.start}, {"end_time", c.end}});
    EXPECT_EQ(answer.state(), 400) << answer.reply.dump();
    EXPECT_EQ(answer.reply.value("msg", ""), c.msg);
  }
  // The first leave page is unchanged, so none of the refused requests was stored.
  EXPECT_EQ(ok("/sign/leave", {{"page", "1"}}), before);

  // A one-day leave for today is accepted and listed first, in state 1.
  const auto added = ok("/sign/addleave", {{"content", longest}, {"start_time", day(0)}, {"end_time", day(0)}});
  EXPECT_EQ(added.value("msg", ""), "添加成功");
  const auto newest = ok("/sign/leave", {{"page", "1"}})["data"][0];
  EXPECT_EQ(newest.value("content", ""), longest);
  EXPECT_EQ(newest.value("state", ""), "1");
  EXPECT_EQ(newest.value("start_time", ""), day(0));
  EXPECT_GE(ok("/sign/leave", {{"page", "1"}}).value("total", 0LL), 2);
}

TEST_F(SignTest, APickupReportNeedsAPhoneAndShowsOnTheDay) {
  logIn();
  const long long pages = total("/sign/instead");
  struct Case {
    std::string name;
    kit::Value params;
    std::string msg;
  };
  const kit::Value good = {
      {"content", "奶奶来接"}, {"instead_man", "刘奶奶"}, {"instead_tel", "13900001234"}, {"need_confirm", "1"}};
  // Copies the valid form and replaces one field, so each case fails on a single rule.
  const auto with = [&](const char* key, const char* value) {
    kit::Value params = good;
    params[key] = value;
    return params;
  };
  const std::vector<Case> cases = {
      {"ten digits", with("instead_tel", "1390000123"), "请输入正确的手机号码"},
      {"not digits", with("instead_tel", "1390000123x"), "请输入正确的手机号码"},
      {"blank name", with("instead_man", "  "), "请输入代接人姓名"},
      {"blank remark", with("content", ""), "请输入备注"},
      {"unknown confirm", with("need_confirm", "2"), "请选择是否需要老师现场确认"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto answer = post("/sign/addInstead", c.params);
    EXPECT_EQ(answer.state(), 400) << answer.reply.dump();
    EXPECT_EQ(answer.reply.value("msg", ""), c.msg);
  }
  // The page count is the same after the refusals.
  EXPECT_EQ(total("/sign/instead"), pages);

  EXPECT_EQ(ok("/sign/addInstead", good).value("msg", ""), "报备成功");
  // The accepted report shows in today's detail under daijie, in state 1, and heads the pickup
  // list.
  const auto pickup = ok("/sign/detail", {{"date", day(0)}})["data"]["daijie"];
  EXPECT_EQ(pickup.value("instead_man", ""), "刘奶奶");
  EXPECT_EQ(pickup.value("state", ""), "1");
  EXPECT_EQ(ok("/sign/instead", {{"page", "1"}})["data"][0].value("instead_tel", ""), "13900001234");
}

TEST_F(SignTest, MalformedDatesAndPagesAreRefused) {
  logIn();
  struct Case {
    std::string path;
    kit::Value params;
    std::string msg;
  };
  // A month of 13, a non-date, a month-only date where detail needs a day, page -1 on the
  // zero-based log, page 0 on the one-based leave list and a non-numeric page are all refused with
  // 400.
  const std::vector<Case> cases = {
      {"/sign/lists", {{"date", "2023-13"}}, "日期格式错误"},
      {"/sign/lists", {{"date", "twenty"}}, "日期格式错误"},
      {"/sign/detail", {{"date", "2023-11"}}, "日期格式错误"},
      {"/sign/logs", {{"date", "2023-11"}, {"page", "-1"}}, "页码错误"},
      {"/sign/leave", {{"page", "0"}}, "页码错误"},
      {"/sign/instead", {{"page", "x"}}, "页码错误"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path + " " + c.params.dump());
    const auto answer = post(c.path, c.params);
    EXPECT_EQ(answer.state(), 400) << answer.reply.dump();
    EXPECT_EQ(answer.reply.value("msg", ""), c.msg);
  }
}

}  // namespace
}  // namespace client_test
