/*
 * Tests QDlogsVC, a paged list of card swipes, against scripted /sign/logs replies. open pushes it
 * for the month text "2016-3" and waits for the first page. loadMore starts the table's refresh
 * footer, and cards reads the card numbers held. The checks cover: page numbers from zero up to
 * the reply's total; no footer for a single page; a failed load-more that keeps the page index; a
 * pull-down that overrides a pending load-more; the failure text inside the table.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/api/PmrRequest.h"
#include "kit/ui/RefreshFooter.h"
#include "kit/ui/TableView.h"
#include "schoolday/attendance/QDlogsVC.h"
#include "tests/schoolday/SchooldayScreenTest.h"
#include "tests/support/ListReplies.h"

namespace {

// A page of card swipes whose card numbers start at `first`.
kit::Value page(int first, int count, int total) {
  kit::Value rows = kit::Value::array();
  for (int card = first; card < first + count; ++card) {
    rows.push_back({{"do_time", "2016-03-10 08:0" + std::to_string(card % 10)},
                    {"card_no", std::to_string(card)},
                    {"pic", "cards/" + std::to_string(card) + ".jpg"}});
  }
  // total counts pages: the tests pass 3 for three pages and 1 for one.
  return test_support::pageReply(rows, total);
}

class QDlogsVCTest : public schoolday_test::SchooldayScreenTest {
 protected:
  void tearDownScreens() override {
    logs.reset();
    SchooldayScreenTest::tearDownScreens();
  }

  void open() {
    logs = std::make_shared<QDlogsVC>();
    logs->setMDate("2016-3");
    push(logs);
    ASSERT_TRUE(waitForReplies());
  }

  std::shared_ptr<kit::RefreshFooter> footer() const { return kit::RefreshFooter::of(*logs->mTableView()); }

  // As a scroll to the bottom does; the footer asks on the next turn of the loop.
  void loadMore() {
    footer()->beginRefreshing();
    tester->settle();
  }

  std::vector<std::string> cards() const {
    std::vector<std::string> numbers;
    for (const auto& entry : logs->datalist()) numbers.push_back(entry.card_no);
    return numbers;
  }

  std::shared_ptr<QDlogsVC> logs;
};

// Pages 0, 1 and 2 reach the total of 3, so the index ends at 2, the footer reports no more data,
// and 10 + 10 + 4 rows are held.
TEST_F(QDlogsVCTest, PagesCountFromZeroUntilTheTotalIsReached) {
  school->script("/sign/logs", page(0, 10, 3));
  school->script("/sign/logs", page(10, 10, 3));
  school->script("/sign/logs", page(20, 4, 3));
  open();
  ASSERT_TRUE(footer());
  loadMore();
  ASSERT_TRUE(waitForReplies());
  loadMore();
  ASSERT_TRUE(waitForReplies());
  EXPECT_EQ(logs->datalist().size(), 24u);
  EXPECT_EQ(logs->pageindex(), 2);
  EXPECT_EQ(footer()->state(), kit::RefreshState::noMoreData);
  EXPECT_EQ(formValues("/sign/logs", "page"), (std::vector<std::string>{"0", "1", "2"}));
  EXPECT_EQ(formValues("/sign/logs", "date"), (std::vector<std::string>(3, "2016-3")));
  EXPECT_TRUE(tester->viewWithText("1"));  // a card number on a row
}

TEST_F(QDlogsVCTest, OnePageOffersNoLoadMore) {
  school->script("/sign/logs", page(0, 3, 1));
  open();
  EXPECT_FALSE(footer());
  EXPECT_EQ(logs->datalist().size(), 3u);
}

// After the refusal the index stays 0, so the retry asks for page 1 again. Its rows, starting at
// card 10, then follow the first ten.
TEST_F(QDlogsVCTest, AFailedLoadMoreKeepsThePageSoTheRetryAsksForItAgain) {
  school->script("/sign/logs", page(0, 10, 3));
  school->script("/sign/logs", schoolday_test::kRefused);
  school->script("/sign/logs", page(10, 10, 3));
  open();
  loadMore();
  ASSERT_TRUE(waitForReplies());
  EXPECT_EQ(logs->pageindex(), 0);
  EXPECT_EQ(logs->datalist().size(), 10u);
  EXPECT_EQ(footer()->state(), kit::RefreshState::idle);

  loadMore();
  ASSERT_TRUE(waitForReplies());
  EXPECT_EQ(formValues("/sign/logs", "page"), (std::vector<std::string>{"0", "1", "1"}));
  EXPECT_EQ(logs->pageindex(), 1);
  EXPECT_EQ(logs->datalist().size(), 20u);
  EXPECT_EQ(cards()[10], "10");
}

// The load-more stalls. The pull-down asks for page 0 again, and its cards 100 to 109 replace the
// list rather than add to it, so the index returns to 0.
TEST_F(QDlogsVCTest, APullDownSupersedesAPendingLoadMore) {
  school->script("/sign/logs", page(0, 10, 3));
  school->script("/sign/logs", test_support::ScriptedReply::stalled());
  school->script("/sign/logs", page(100, 10, 3));
  open();
  loadMore();
  ASSERT_TRUE(waitFor([&] { return requestCount("/sign/logs") == 2; }));
  logs->toHeaderRereshing();
  ASSERT_TRUE(waitFor([&] { return !logs->datalist().empty() && cards().front() == "100"; }));
  EXPECT_EQ(cards().size(), 10u);
  EXPECT_EQ(logs->pageindex(), 0);
  EXPECT_EQ(footer()->state(), kit::RefreshState::idle);
  EXPECT_EQ(formValues("/sign/logs", "page"), (std::vector<std::string>{"0", "1", "0"}));
}

TEST_F(QDlogsVCTest, AFailedFirstPageSaysWhyInsideTheTable) {
  school->script("/sign/logs", schoolday_test::kRefused);
  open();
  EXPECT_TRUE(logs->datalist().empty());
  const auto label =
      std::dynamic_pointer_cast<kit::Label>(logs->mTableView()->viewWithTag(PmrRequest::messageLabelTag));
  ASSERT_TRUE(label);
  EXPECT_EQ(label->text(), "服务器忙");
}

}  // namespace
