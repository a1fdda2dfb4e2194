/*
 * Tests PagedLoad, which hands out page requests from reload and loadMore and applies finish only
 * to the current one. A successful load-more advances pageIndex. A failure keeps it, so the next
 * load-more asks for the same page. A reload supersedes a pending load-more, blocks new ones until
 * it finishes, and resets pageIndex to 0 whether it succeeds or fails.
 */
#include "widgets/PagedLoad.h"

#include <gtest/gtest.h>

namespace {

TEST(PagedLoadTest, ALoadMoreAdvancesOnlyWhenItsPageArrives) {
  PagedLoad paging;
  paging.finish(paging.reload(), true);
  const auto failed = paging.loadMore();
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->pageIndex, 1);
  paging.finish(*failed, false);
  EXPECT_EQ(paging.pageIndex(), 0);

  const auto retry = paging.loadMore();
  ASSERT_TRUE(retry);
  EXPECT_EQ(retry->pageIndex, 1);  // the failed page again, none skipped
  paging.finish(*retry, true);
  EXPECT_EQ(paging.pageIndex(), 1);
  EXPECT_EQ(paging.loadMore()->pageIndex, 2);
}

TEST(PagedLoadTest, APullDownSupersedesAPendingLoadMore) {
  PagedLoad paging;
  paging.finish(paging.reload(), true);
  const auto late = *paging.loadMore();
  const auto pullDown = paging.reload();
  EXPECT_FALSE(paging.isCurrent(late));
  EXPECT_TRUE(paging.isCurrent(pullDown));

  // No load-more while the pull-down is pending: its page would follow the old list.
  EXPECT_FALSE(paging.loadMore());
  paging.finish(late, true);  // the late reply changes nothing
  EXPECT_EQ(paging.pageIndex(), 0);
  paging.finish(pullDown, true);
  EXPECT_EQ(paging.loadMore()->pageIndex, 1);
}

TEST(PagedLoadTest, AFailedPullDownStartsAgainFromTheFirstPage) {
  PagedLoad paging;
  paging.finish(paging.reload(), true);
  paging.finish(*paging.loadMore(), true);
  const auto pullDown = paging.reload();
  paging.finish(pullDown, false);
  EXPECT_EQ(paging.pageIndex(), 0);
  // Page 1 again, even though page 1 had loaded before the failed pull-down.
  EXPECT_EQ(paging.loadMore()->pageIndex, 1);
}

}  // namespace
