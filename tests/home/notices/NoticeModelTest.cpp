/*
 * Checks NoticeModel's store-backed cache directly. Saving upserts by id and reads absent or null
 * fields as empty or zero. deleteGTid prunes the cache against a first page, and cachedNotices
 * orders rows pinned first, then by sort, then newest. SetUp gives each test a fresh store file
 * and TearDown cleans it up. cachedIds reads raw store rows sorted by id, so its checks do not
 * depend on the model's own ordering.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "home/notices/NoticeModel.h"
#include "kit/data/Store.h"
#include "kit/foundation/AppPaths.h"
#include "tests/core/CoreTest.h"

namespace {

// extra is merged over the defaults, so its keys override or add to id, title and is_read.
kit::Value bareNotice(int id, kit::Value extra = kit::Value::object()) {
  kit::Value notice = {{"id", std::to_string(id)}, {"title", "通知" + std::to_string(id)}, {"is_read", "0"}};
  notice.update(extra);
  return notice;
}

std::vector<std::int64_t> cachedIds() {
  std::vector<std::int64_t> ids;
  for (const auto& row : kit::Store::defaultStore().findAll(NoticeModel::entity())) ids.push_back(row->integer("id"));
  std::sort(ids.begin(), ids.end());
  return ids;
}

class NoticeModelTest : public core_test::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    ASSERT_TRUE(kit::Store::setUp((kit::AppPaths::documents() / "mr_pomaru412.sqlite").string()));
  }
  void TearDown() override {
    kit::Store::cleanUp();
    CoreTest::TearDown();
  }
};

// The second save passes id as a number rather than a string and still updates the same single
// row. `first`, saved earlier, then shows the new title and read flag, so a returned model
// reflects later saves.
TEST_F(NoticeModelTest, SavingUpsertsByIdAndReadsMissingValuesAsEmpty) {
  const auto first = NoticeModel::saveNotice(
      {{"id", "7"}, {"title", "春游"}, {"add_user", "张园长"}, {"is_top", "1"}, {"sort", 3}, {"content", nullptr}});
  EXPECT_EQ(first.id(), 7);
  EXPECT_EQ(first.adder_user(), "张园长");
  EXPECT_EQ(first.is_top(), 1);
  EXPECT_EQ(first.sort(), 3);
  EXPECT_EQ(first.content(), "");
  EXPECT_EQ(first.level(), 0);

  NoticeModel::saveNotice({{"id", 7}, {"title", "春游改期"}, {"is_read", "1"}});
  EXPECT_EQ(cachedIds(), (std::vector<std::int64_t>{7}));
  EXPECT_EQ(first.title(), "春游改期");
  EXPECT_EQ(first.is_read(), "1");
}

// In the first case the page spans 50 down to 40. 60 and 55 are newer and go, 47 lies inside the
// range but is missing and goes, and 30 is below it and stays. An empty page removes nothing. A
// one-row page of 8 removes 9 and keeps 7.
TEST_F(NoticeModelTest, AFirstPagePurgesNewerNoticesAndGapsInItsRangeOnly) {
  struct Case {
    const char* name;
    std::vector<int> cached;
    std::vector<int> page;
    std::vector<std::int64_t> left;
  };
  const std::vector<Case> cases = {
      {"newer and missing", {60, 55, 47, 30}, {50, 49, 48, 46, 45, 44, 43, 42, 41, 40}, {30}},
      {"empty page", {60, 30}, {}, {30, 60}},
      {"one notice", {9, 8, 7}, {8}, {7}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    kit::Store::defaultStore().deleteAll(NoticeModel::entity());
    for (const int id : c.cached) NoticeModel::saveNotice(bareNotice(id));
    kit::Value page = kit::Value::array();
    for (const int id : c.page) page.push_back(bareNotice(id));
    NoticeModel::deleteGTid(page);
    EXPECT_EQ(cachedIds(), c.left);
  }
}

// Notice 2 is pinned, 3 has sort 5, and 4 is newer than 1, so the top three are 2, 3 and 4. isRead
// on the first cached notice then persists is_read "1".
TEST_F(NoticeModelTest, CachedNoticesComePinnedFirstThenByWeightThenNewest) {
  NoticeModel::saveNotice(bareNotice(1, {{"add_time_i", "1700000300"}}));
  NoticeModel::saveNotice(bareNotice(2, {{"add_time_i", "1700000100"}, {"is_top", "1"}}));
  NoticeModel::saveNotice(bareNotice(3, {{"add_time_i", "1700000200"}, {"sort", "5"}}));
  NoticeModel::saveNotice(bareNotice(4, {{"add_time_i", "1700000400"}}));

  std::vector<std::int64_t> order;
  for (const auto& notice : NoticeModel::cachedNotices(3)) order.push_back(notice.id());
  EXPECT_EQ(order, (std::vector<std::int64_t>{2, 3, 4}));

  const auto read = NoticeModel::cachedNotices(1).front();
  NoticeModel::isRead(read);
  EXPECT_EQ(NoticeModel::cachedNotices(1).front().is_read(), "1");
}

}  // namespace
