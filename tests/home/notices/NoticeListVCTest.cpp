/*
 * Exercises NoticeListVC against a scripted /notice/lists endpoint and the NoticeModel cache.
 * Cached rows appear before any reply and the first page replaces them. A failed page keeps the
 * rows and asks for the same page again, and a superseded reply is dropped. Tapping a row opens a
 * WebViewVC that marks the notice read. serverNotice and noticePage build server-shaped rows and
 * page replies; open pushes the list and can inspect it before the clock moves. shownIds,
 * failureText and loadMore read and drive the list through its rows, its in-table message label
 * and its refresh footer.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/api/PmrRequest.h"
#include "home/notices/NoticeListVC.h"
#include "home/web/WebViewVC.h"
#include "kit/ui/Label.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/RefreshFooter.h"
#include "kit/ui/RefreshHeader.h"
#include "kit/ui/TableView.h"
#include "tests/support/ListReplies.h"
#include "tests/support/ScreenTest.h"

namespace {

using test_support::kRefused;
using test_support::pageReply;

// Every field is a string, as the server sends it. add_time_i grows with id, so a higher id is
// always a newer notice. is_read defaults to unread.
kit::Value serverNotice(int id, const std::string& isRead = "0") {
  return {{"id", std::to_string(id)},
          {"title", "通知" + std::to_string(id)},
          {"add_time", "2026-05-0" + std::to_string(1 + id % 9) + " 09:30:00"},
          {"add_time_i", std::to_string(1'700'000'000 + id)},
          {"add_user", "张园长"},
          {"is_read", isRead}};
}

// total goes to pageReply unchanged; the tests pass 1 for a single page and 3 when more pages
// follow.
kit::Value noticePage(std::vector<int> ids, int total) {
  kit::Value rows = kit::Value::array();
  for (const int id : ids) rows.push_back(serverNotice(id));
  return pageReply(rows, total);
}

class NoticeListVCTest : public test_support::ScreenTest {
 protected:
  NoticeListVCTest() : ScreenTest("home-test") {}

  void SetUp() override {
    ScreenTest::SetUp();
    signInWithStore();
  }
  void tearDownScreens() override {
    navigation.reset();
    list.reset();
  }

  // Pushes the list; `atOnce` sees it before any reply can arrive.
  void open(const std::function<void()>& atOnce = {}) {
    navigation = kit::NavigationController::withRootViewController(std::make_shared<kit::ViewController>());
    tester->window().setRootContent(navigation);
    tester->settle();
    list = std::make_shared<NoticeListVC>();
    navigation->pushViewController(list, true);
    // atOnce runs before the clock advances, so no scripted reply can have been applied yet and
    // only cached rows are visible to it.
    if (atOnce) atOnce();
    advance(kit::ViewController::transitionDuration);
  }

  std::vector<std::int64_t> shownIds() const {
    std::vector<std::int64_t> ids;
    for (const auto& notice : list->datalist()) ids.push_back(notice.id());
    return ids;
  }

  // Looks up the label stored in the table under PmrRequest::messageLabelTag; an empty string
  // means no such label exists.
  std::string failureText() const {
    const auto label =
        std::dynamic_pointer_cast<kit::Label>(list->mTableView()->viewWithTag(PmrRequest::messageLabelTag));
    return label ? label->text() : "";
  }

  // As a scroll to the bottom does; the footer asks on the next turn of the loop.
  void loadMore() {
    kit::RefreshFooter::of(*list->mTableView())->beginRefreshing();
    tester->settle();
  }

  std::shared_ptr<kit::NavigationController> navigation;
  std::shared_ptr<NoticeListVC> list;
};

// idsFrom(50, 10) gives 50 down to 41, newest first, as a page lists them.
std::vector<int> idsFrom(int newest, int count) {
  std::vector<int> ids;
  for (int id = newest; id > newest - count; --id) ids.push_back(id);
  return ids;
}

// The cache holds 60, 55 and 30, and page 1 returns 50 and 49. Afterwards 60 and 55, newer than
// the page's newest, are purged. 30, below the page's range, stays, and the page's rows are saved
// alongside it.
TEST_F(NoticeListVCTest, CachedNoticesShowAtOnceWithoutHudThenTheFirstPageReplacesThem) {
  for (const int id : {60, 55, 30}) NoticeModel::saveNotice(serverNotice(id));
  school->script("/notice/lists", noticePage({50, 49}, 1));
  open([&] {
    EXPECT_EQ(shownIds(), (std::vector<std::int64_t>{60, 55, 30}));
    EXPECT_FALSE(isHudShowing());
  });
  ASSERT_TRUE(waitForReplies());
  tester->settle();
  EXPECT_EQ(shownIds(), (std::vector<std::int64_t>{50, 49}));
  ASSERT_EQ(requestCount("/notice/lists"), 1u);
  EXPECT_EQ(school->requests("/notice/lists")[0].form.at("page"), "1");
  EXPECT_TRUE(tester->viewWithText("发布者：张园长"));
  EXPECT_FALSE(kit::RefreshFooter::of(*list->mTableView()));  // one page only

  std::vector<std::int64_t> cached;
  for (const auto& notice : NoticeModel::cachedNotices(10)) cached.push_back(notice.id());
  EXPECT_EQ(cached, (std::vector<std::int64_t>{50, 49, 30}));  // newer than the page: gone
}

TEST_F(NoticeListVCTest, AnEmptyCacheWaitsUnderTheHud) {
  school->script("/notice/lists", test_support::ScriptedReply::stalled());
  open();
  EXPECT_TRUE(isHudShowing());
}

// Three replies are queued in order: a full first page of ten with total 3, a refusal for page 2,
// then page 2 itself. After the refusal, pageIndex is still 0, so the next loadMore asks for page
// "2" again and the list reaches twenty rows.
TEST_F(NoticeListVCTest, AFailedPageKeepsTheRowsAndTheSamePageIsAskedAgain) {
  school->script("/notice/lists", noticePage(idsFrom(50, 10), 3));
  school->script("/notice/lists", kRefused);
  school->script("/notice/lists", noticePage(idsFrom(40, 10), 3));
  open();
  ASSERT_TRUE(waitForReplies());
  loadMore();
  ASSERT_TRUE(waitForReplies());
  tester->settle();
  EXPECT_EQ(list->datalist().size(), 10u);
  EXPECT_EQ(failureText(), "");  // the rows stay readable; the message is a toast
  EXPECT_EQ(toastText(), "服务器忙");
  EXPECT_EQ(list->pageIndex(), 0);

  loadMore();
  ASSERT_TRUE(waitForReplies());
  std::vector<std::string> pages;
  for (const auto& request : school->requests("/notice/lists")) pages.push_back(request.form.at("page"));
  EXPECT_EQ(pages, (std::vector<std::string>{"1", "2", "2"}));
  EXPECT_EQ(list->datalist().size(), 20u);
}

// The first page's reply is held while a pull-down sends a second request that is answered at
// once. Releasing the held reply afterwards must change neither the rows nor the cache.
TEST_F(NoticeListVCTest, ALateReplyOfASupersededRequestIsDropped) {
  school->script("/notice/lists", test_support::ScriptedReply::held(noticePage({50, 49}, 1)));
  school->script("/notice/lists", noticePage({60, 59}, 1));
  open();
  // The held reply is the first request's only once that request has reached the service.
  ASSERT_TRUE(waitFor([&] { return school->requests("/notice/lists").size() == 1; }));
  kit::RefreshHeader::of(*list->mTableView())->beginRefreshing();  // a pull down while the first page is on its way
  ASSERT_TRUE(waitFor([&] { return shownIds() == std::vector<std::int64_t>{60, 59}; }));

  school->releaseHeld();
  ASSERT_TRUE(waitForReplies());
  tester->settle();
  EXPECT_EQ(requestCount("/notice/lists"), 2u);
  EXPECT_EQ(shownIds(), (std::vector<std::int64_t>{60, 59}));
  std::vector<std::int64_t> cached;
  for (const auto& notice : NoticeModel::cachedNotices(10)) cached.push_back(notice.id());
  EXPECT_EQ(cached, (std::vector<std::int64_t>{60, 59}));  // nor stored
}

// With no rows to keep, the refusal's message goes into the table label rather than a toast,
// unlike the failed-page test.
TEST_F(NoticeListVCTest, AFailureOverAnEmptyListSaysWhyInsideTheTable) {
  school->script("/notice/lists", kRefused);
  open();
  ASSERT_TRUE(waitForReplies());
  EXPECT_TRUE(list->datalist().empty());
  EXPECT_EQ(failureText(), "服务器忙");
}

// The single /notice/read call, with id 50 and the signed-in account id, comes from the viewer.
// After the pop the row shows as read, and a second tap sends nothing within 0.3 seconds.
TEST_F(NoticeListVCTest, ATappedNoticeOpensInTheViewerWhichMarksItReadOnce) {
  school->script("/notice/lists", noticePage({50}, 1));
  school->script("/notice/read", kit::Value{{"state", 200}, {"msg", "成功"}});
  open();
  ASSERT_TRUE(waitForReplies());
  tester->settle();
  ASSERT_TRUE(tester->tapText("通知50"));
  advance(kit::ViewController::transitionDuration);
  ASSERT_TRUE(waitForReplies());
  const auto viewer = std::dynamic_pointer_cast<WebViewVC>(navigation->topViewController());
  ASSERT_TRUE(viewer);
  EXPECT_EQ(viewer->title(), "园区通知");
  ASSERT_EQ(requestCount("/notice/read"), 1u);  // the viewer's; the list sends nothing more
  EXPECT_EQ(school->requests("/notice/read")[0].form.at("id"), "50");
  EXPECT_EQ(school->requests("/notice/read")[0].form.at("account_id"), "5");

  navigation->popViewController(true);
  advance(kit::ViewController::transitionDuration);
  EXPECT_EQ(list->datalist().front().is_read(), "1");
  EXPECT_TRUE(tester->viewWithText("已读"));

  ASSERT_TRUE(tester->tapText("通知50"));  // already read: nothing is sent
  advance(kit::ViewController::transitionDuration);
  tester->runFor(0.3);
  EXPECT_EQ(requestCount("/notice/read"), 1u);
}

}  // namespace
