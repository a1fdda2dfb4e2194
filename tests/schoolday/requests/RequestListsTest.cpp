/*
 * Screen tests for the leave and pickup lists, both held as RequestListVC, covering paging through
 * the refresh footer, a failed pull-down, the row texts and the confirmation photo browser. Each
 * test queues server replies for a path in the order the screen will ask for them. open() then
 * pushes the list and waits for the first page, and loadMore() fires the footer the way scrolling
 * to the end would. pagesAsked() reads back the page number sent in each request, which shows
 * whether a failed page was asked for again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/api/PmrRequest.h"
#include "kit/ui/Label.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/PhotoBrowser.h"
#include "kit/ui/RefreshFooter.h"
#include "kit/ui/RefreshHeader.h"
#include "kit/ui/TableView.h"
#include "schoolday/requests/QDInsteadListVC.h"
#include "schoolday/requests/QDleaveListVC.h"
#include "tests/support/ListReplies.h"
#include "tests/support/ScreenTest.h"

namespace {

using test_support::kRefused;
using test_support::pageReply;

// Fixed dates and teacher; the state is chosen by each test to pick the row's status text.
kit::Value leave(int id, const std::string& state) {
  return {{"id", std::to_string(id)},
          {"add_time", "2026-05-01 09:30:00"},
          {"state", state},
          {"content", "请假" + std::to_string(id)},
          {"start_time", "2026-05-02"},
          {"end_time", "2026-05-03"},
          {"teacher_name", "李老师"}};
}

kit::Value pickup(int id, const std::string& state, const std::string& photo) {
  return {{"id", std::to_string(id)}, {"add_time", "2026-05-01 12:10:00"},
          {"state", state},           {"content", "奶奶来接"},
          {"instead_man", "刘奶奶"},  {"instead_tel", "13900001234"},
          {"teacher_name", "李老师"}, {"confirm_pic", photo}};
}

// Ten rows with consecutive ids from firstId; the tests treat `total` as the page count, so three
// pages give 30 rows and then no more data.
kit::Value leavePage(int firstId, int total) {
  std::vector<kit::Value> rows;
  for (int id = firstId; id < firstId + 10; ++id) rows.push_back(leave(id, "1"));
  return pageReply(rows, total);
}

class RequestListsTest : public test_support::ScreenTest {
 protected:
  RequestListsTest() : ScreenTest("schoolday-test") {}

  void SetUp() override {
    ScreenTest::SetUp();
    signIn();
  }
  void tearDownScreens() override {
    navigation.reset();
    list.reset();
  }

  // Waits for the first page's reply, so every test starts with the list loaded.
  void open(std::shared_ptr<RequestListVC> screen) {
    list = std::move(screen);
    navigation = kit::NavigationController::withRootViewController(std::make_shared<kit::ViewController>());
    tester->window().setRootContent(navigation);
    tester->settle();
    navigation->pushViewController(list, true);
    advance(kit::ViewController::transitionDuration);
    ASSERT_TRUE(waitForReplies());
    tester->settle();
  }

  void loadMore() {
    kit::RefreshFooter::of(*list->mTableView())->beginRefreshing();
    tester->settle();
    ASSERT_TRUE(waitForReplies());
    tester->settle();
  }

  std::vector<std::string> pagesAsked(const std::string& path) const {
    std::vector<std::string> pages;
    for (const auto& request : school->requests(path)) pages.push_back(request.form.at("page"));
    return pages;
  }

  // The failure message label is found by its tag inside the table; the result is empty when the
  // label is absent.
  std::string failureText() const {
    const auto label =
        std::dynamic_pointer_cast<kit::Label>(list->mTableView()->viewWithTag(PmrRequest::messageLabelTag));
    return label ? label->text() : "";
  }

  std::shared_ptr<kit::NavigationController> navigation;
  std::shared_ptr<RequestListVC> list;
};

// Replies run page 1 ok, page 2 refused, page 2 ok, page 3 ok; after the refusal the list keeps 10
// rows and pageIndex stays 0, so the next load asks for page 2 again instead of skipping to page
// 3.
TEST_F(RequestListsTest, AFailedLoadMoreIsAskedAgainAndNoPageIsSkipped) {
  school->script("/sign/leave", leavePage(1, 3));
  school->script("/sign/leave", kRefused);
  school->script("/sign/leave", leavePage(11, 3));
  school->script("/sign/leave", leavePage(21, 3));
  open(std::make_shared<QDleaveListVC>());
  loadMore();
  EXPECT_EQ(list->datalist().size(), 10u);
  EXPECT_EQ(list->pageIndex(), 0);

  loadMore();
  loadMore();
  EXPECT_EQ(pagesAsked("/sign/leave"), (std::vector<std::string>{"1", "2", "2", "3"}));
  EXPECT_EQ(list->datalist().size(), 30u);
  // Row 10 is id 11, the first row of page 2, so no page was doubled or lost.
  EXPECT_EQ(list->datalist()[10].id, "11");
  EXPECT_EQ(kit::RefreshFooter::of(*list->mTableView())->state(), kit::RefreshState::noMoreData);
}

// A total of one page installs no footer, and a refused pull-down empties the list and shows the
// server's failure text.
TEST_F(RequestListsTest, OnePageInstallsNoFooterAndAFailedPullDownEmptiesTheList) {
  school->script("/sign/leave", pageReply({leave(1, "2"), leave(2, "1")}, 1));
  school->script("/sign/leave", kRefused);
  open(std::make_shared<QDleaveListVC>());
  EXPECT_FALSE(kit::RefreshFooter::of(*list->mTableView()));
  EXPECT_TRUE(tester->viewWithText("已批准"));
  EXPECT_TRUE(tester->viewWithText("确 认 人：李老师"));
  EXPECT_TRUE(tester->viewWithText("待批准"));
  EXPECT_TRUE(tester->viewWithText("开始时间：2026-05-02"));

  list->toHeaderRereshing();
  ASSERT_TRUE(waitForReplies());
  tester->settle();
  EXPECT_TRUE(list->datalist().empty());
  EXPECT_EQ(failureText(), "服务器忙");
}

// Only the confirmed report (state "2") shows its photo; selecting the pending row at {0, 1}
// presents nothing, while selecting the confirmed row presents a PhotoBrowser with one photo.
TEST_F(RequestListsTest, AConfirmedPickupShowsItsPhotoWhichOpensFullScreen) {
  school->script("/sign/instead", pageReply({pickup(1, "2", "seed/sign/p.jpg"), pickup(2, "1", "seed/sign/q.jpg")}, 1));
  open(std::make_shared<QDInsteadListVC>());
  EXPECT_TRUE(tester->viewWithText("已确认"));
  EXPECT_TRUE(tester->viewWithText("待确认"));
  EXPECT_TRUE(tester->viewWithText("确认照片"));
  EXPECT_TRUE(tester->viewWithText("代接人电话：13900001234"));

  // A pending report's photo is not shown, so its row opens nothing.
  list->didSelectRowAtIndexPath(*list->mTableView(), {0, 1});
  tester->settle();
  EXPECT_FALSE(list->presentedViewController());

  list->didSelectRowAtIndexPath(*list->mTableView(), {0, 0});
  tester->settle();
  const auto browser = std::dynamic_pointer_cast<kit::PhotoBrowser>(list->presentedViewController());
  ASSERT_TRUE(browser);
  EXPECT_EQ(browser->photoCount(), 1u);
}

}  // namespace
