/*
 * Drives the reminder list and the add-reminder form against scripted replies from the fake school
 * server. The fixture opens the list on a navigation stack with a plain root and waits for its
 * replies. openForm first scripts one page for that list and then pushes the form above it.
 * pickTime works the form's time panel and write types into its text view, the two inputs that
 * submit checks. List paging, deleting and the reload after an add are read back through the
 * requests the fake recorded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "home/records/TxaddVC.h"
#include "home/records/TxlistVC.h"
#include "kit/foundation/DateFormatter.h"
#include "kit/testing/ViewFinder.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/Button.h"
#include "kit/ui/Label.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/RefreshFooter.h"
#include "kit/ui/TableView.h"
#include "tests/support/ListReplies.h"
#include "tests/support/ScreenTest.h"
#include "widgets/DatePickerView.h"
#include "widgets/XMTextView.h"

namespace {

using test_support::kRefused;
using test_support::pageReply;

// A reminder row; state is sent as a string, and handler fills confirm_acc_name, empty for
// unhandled rows.
kit::Value reminder(int id, int state, const std::string& handler = "") {
  return {{"id", std::to_string(id)},          {"content", "提醒" + std::to_string(id)},
          {"add_time", "2026-05-03 07:50:00"}, {"remind_time", "2026-05-03 16:30:00"},
          {"state", std::to_string(state)},    {"confirm_acc_name", handler}};
}

// Ids descend from newest, and every row is unhandled (state 1).
kit::Value reminderPage(int newest, int count, int total) {
  kit::Value rows = kit::Value::array();
  for (int id = newest; id > newest - count; --id) rows.push_back(reminder(id, 1));
  return pageReply(rows, total);
}

class TxlistVCTest : public test_support::ScreenTest {
 protected:
  TxlistVCTest() : ScreenTest("home-test") {}

  void SetUp() override {
    ScreenTest::SetUp();
    signIn();
  }
  // The form is released first, then the stack and then the list.
  void tearDownScreens() override {
    form.reset();
    navigation.reset();
    list.reset();
  }

  // The push's transition is advanced before waiting, so the list's first requests have been sent
  // and answered when open returns.
  void open() {
    navigation = kit::NavigationController::withRootViewController(std::make_shared<kit::ViewController>());
    tester->window().setRootContent(navigation);
    tester->settle();
    list = std::make_shared<TxlistVC>();
    navigation->pushViewController(list, true);
    advance(kit::ViewController::transitionDuration);
    ASSERT_TRUE(waitForReplies());
    tester->settle();
  }

  void openForm() {
    school->script("/remind/lists", reminderPage(3, 3, 1));
    open();
    form = std::make_shared<TxaddVC>();
    navigation->pushViewController(form, true);
    advance(kit::ViewController::transitionDuration);
  }

  // Picks a time of day in the panel and confirms it.
  void pickTime(const std::string& hhmm) {
    form->clickSelectTime();
    tester->settle();
    const auto panel = tester->find<DatePickerView>();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->mDatePicker()->datePickerMode(), kit::DatePickerMode::time);
    // The day is fixed and only hour and minute reach the form, as the add test shows with 08:05.
    const auto date = kit::DateFormatter("yyyy-MM-dd HH:mm").dateFromString("2026-05-03 " + hhmm);
    ASSERT_TRUE(date);
    panel->mDatePicker()->setDate(*date);
    // okAction confirms the picked time into the form.
    panel->okAction();
    tester->settle();
  }

  void write(const std::string& text) {
    ASSERT_TRUE(tester->tap(*form->tvContent()));
    tester->type(text);
    tester->settle();
  }

  // Page numbers as sent, in the order the fake recorded the list requests.
  std::vector<std::string> pagesAsked() const {
    std::vector<std::string> pages;
    for (const auto& request : school->requests("/remind/lists")) pages.push_back(request.form.at("page"));
    return pages;
  }

  std::shared_ptr<kit::NavigationController> navigation;
  std::shared_ptr<TxlistVC> list;
  std::shared_ptr<TxaddVC> form;
};

TEST_F(TxlistVCTest, AHandledReminderShowsWhoHandledItAndAnOpenOneShowsRed) {
  // The first reminder is handled (state 2) by a named handler, the second still open (state 1).
  kit::Value rows = kit::Value::array({reminder(2, 2, "李静"), reminder(1, 1)});
  school->script("/remind/lists", kit::Value{{"state", 200}, {"msg", ""}, {"data", rows}, {"total", 1}});
  open();
  EXPECT_TRUE(tester->viewWithText("已处理"));
  EXPECT_TRUE(tester->viewWithText("李静"));
  // This local named open hides the fixture's open() for the rest of the test.
  const auto open = std::dynamic_pointer_cast<kit::Label>(tester->viewWithText("未处理"));
  ASSERT_TRUE(open);
  EXPECT_EQ(open->textColor(), kit::Color::rgb(232, 101, 101));
  // The remind time shows as hour and minute only, taken from the full remind_time.
  EXPECT_TRUE(tester->viewWithText("16:30"));
  // The first card sits 18 points down its row, the others 8.
  const double first = list->heightForRowAtIndexPath(*list->mTableView(), kit::IndexPath::forRow(0, 0));
  const double second = list->heightForRowAtIndexPath(*list->mTableView(), kit::IndexPath::forRow(1, 0));
  EXPECT_DOUBLE_EQ(first - second, 10);
}

TEST_F(TxlistVCTest, PagesFollowEachOtherAndAFailedOneIsAskedAgain) {
  // Replies in order: two for the opening page 1, page 2, a refusal for the first ask of page 3,
  // then page 3 for the retry.
  school->script("/remind/lists", reminderPage(30, 10, 3));
  school->script("/remind/lists", reminderPage(30, 10, 3));
  school->script("/remind/lists", reminderPage(20, 10, 3));
  school->script("/remind/lists", kRefused);
  school->script("/remind/lists", reminderPage(10, 10, 3));
  open();
  list->toFooterRereshing();
  ASSERT_TRUE(waitForReplies());
  list->toFooterRereshing();
  ASSERT_TRUE(waitForReplies());
  // Page 3 was just refused; pageIndex stays at 1 (page "2") and the 20 rows stay.
  EXPECT_EQ(list->pageIndex(), 1);
  EXPECT_EQ(list->datalist().size(), 20u);
  list->toFooterRereshing();
  ASSERT_TRUE(waitForReplies());
  tester->settle();
  // Page "3" appears twice: the refused ask and its retry.
  EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"1", "1", "2", "3", "3"}));
  EXPECT_EQ(list->datalist().size(), 30u);
  // With total 3 and the third page in, the footer reports no more data.
  EXPECT_TRUE(kit::RefreshFooter::of(*list->mTableView())->state() == kit::RefreshState::noMoreData);
}

TEST_F(TxlistVCTest, DeletingShowsTheServersTextAndDropsTheReminder) {
  school->script("/remind/lists", reminderPage(3, 3, 1));
  school->script("/remind/delete", kit::Value{{"state", 200}, {"msg", "成功"}, {"data", "删除成功"}});
  open();
  // Tag 2 is the third row's delete button, the reminder with id 1.
  ASSERT_TRUE(tester->tap(*list->mTableView()->viewWithTag(2)));
  ASSERT_TRUE(alert());
  EXPECT_EQ(alert()->message(), "是否删除该提醒数据？");
  ASSERT_TRUE(tester->tap(*kit::findViewWithText(*alert(), "删除")));
  ASSERT_TRUE(waitForReplies());
  tester->settle();
  // The toast shows the reply's data text, not its msg "成功".
  EXPECT_EQ(toastText(), "删除成功");
  EXPECT_EQ(school->requests("/remind/delete")[0].form.at("remind_id"), "1");
  // Only the deleted reminder leaves the list.
  EXPECT_EQ(list->datalist().size(), 2u);
}

TEST_F(TxlistVCTest, TheFormNamesWhatIsMissing) {
  openForm();
  struct Case {
    std::string name;
    std::string text;
    std::string time;
    std::string toast;
  };
  // Text is checked before time, so an empty form names the missing text first, and blank text
  // counts as missing.
  const std::vector<Case> cases = {
      {"nothing", "", "", "请输入提醒内容"},
      {"time only", "", "08:05", "请输入提醒内容"},
      {"blank text", "  \n", "08:05", "请输入提醒内容"},
      {"text only", "带药", "", "请选择提醒时间"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts on a fresh form: the old one is released and popped without animation, so
    // no text or time carries over.
    form.reset();
    navigation->popViewController(false);
    tester->settle();
    form = std::make_shared<TxaddVC>();
    navigation->pushViewController(form, false);
    tester->settle();
    if (!c.text.empty()) write(c.text);
    if (!c.time.empty()) pickTime(c.time);
    form->clickSubmit();
    EXPECT_EQ(toastText(), c.toast);
    dismissToast();
  }
  // No case reaches the server.
  EXPECT_EQ(requestCount("/remind/add"), 0u);
}

TEST_F(TxlistVCTest, APickedTimeIsSentAsHourAndMinuteAndTheListReloads) {
  openForm();
  // The first add is refused and the second succeeds.
  school->script("/remind/add", kRefused);
  school->script("/remind/add", kit::Value{{"state", 200}, {"msg", "成功"}, {"data", {}}});
  write("今天奶奶来接");
  pickTime("08:05");
  EXPECT_EQ(form->strTime(), "08:05");
  EXPECT_EQ(form->timebtn()->currentTitle(), "08:05");
  form->clickSubmit();
  ASSERT_TRUE(waitForReplies());
  tester->settle();
  EXPECT_EQ(toastText(), "服务器忙");
  EXPECT_EQ(navigation->topViewController(), form);  // the form keeps its text and time
  EXPECT_EQ(form->strTime(), "08:05");
  dismissToast();

  // Submitting again resends the kept text and time without retyping.
  form->clickSubmit();
  ASSERT_TRUE(waitForReplies());
  tester->settle();
  EXPECT_EQ(toastText(), "添加成功");
  // After the success toast the form pops; advancing the transition lets the list reload.
  advance(kit::ViewController::transitionDuration);
  ASSERT_TRUE(waitForReplies());
  EXPECT_EQ(navigation->topViewController(), list);
  const auto adds = school->requests("/remind/add");
  ASSERT_EQ(adds.size(), 2u);
  // The picked time goes out as "08:05" alone, without a day.
  EXPECT_EQ(adds[1].form.at("remind_time"), "08:05");
  EXPECT_EQ(adds[1].form.at("content"), "今天奶奶来接");
  // The third page-1 request is the list reloading after the add.
  EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"1", "1", "1"}));
}

}  // namespace
