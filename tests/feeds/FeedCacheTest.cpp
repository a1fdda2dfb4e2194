/*
 * Tests the local feed cache against a store that SetUp opens and TearDown closes, with user 7
 * signed in. Circle posts come from GroupModel, with their comments and praises; growth records
 * come from GrowModel, with their comments. The helpers build minimal post dictionaries and read
 * back sorted ids, so assertions do not depend on row order. The tests cover saving by id, how a
 * list save and a detail save treat comments and praises, pruning a category to a fetched page,
 * praise toggling, deletes surviving a reopen of the store, author fallback, and reading ids of
 * any JSON shape.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/records/UserData.h"
#include "core/records/UserModel.h"
#include "feeds/circle/GroupModel.h"
#include "feeds/grow/GrowModel.h"
#include "kit/data/Row.h"
#include "kit/data/Store.h"
#include "kit/foundation/AppPaths.h"
#include "tests/core/CoreTest.h"

namespace {

// Every helper and test reads through the default store, so each call needs the store that SetUp
// opens.
kit::Store& store() { return kit::Store::defaultStore(); }

// Builds a post with an id, a category and a fixed add_time; `extra` is merged in afterwards so a
// test can add the lists, user or flags it needs.
kit::Value post(std::int64_t id, const std::string& categ = "class", kit::Value extra = kit::Value::object()) {
  kit::Value dictionary = {{"id", id}, {"categ", categ}, {"add_time", "2026-12-01 08:00:00"}};
  dictionary.update(extra);
  return dictionary;
}

// Builds a page as the server sends it: minimal posts of one category, in the order given.
kit::Value page(const std::vector<std::int64_t>& ids, const std::string& categ = "class") {
  kit::Value list = kit::Value::array();
  for (const auto id : ids) list.push_back(post(id, categ));
  return list;
}

// Ids of every cached post in one category, sorted so a test can compare them with a literal list.
std::vector<std::int64_t> cachedPostIds(const std::string& categ) {
  std::vector<std::int64_t> ids;
  for (const auto& row : store().findAll(GroupModel::entity(), {"categ == %@", categ}))
    ids.push_back(row->integer("id"));
  std::sort(ids.begin(), ids.end());
  return ids;
}

// Ids of every cached growth record, of any category, sorted the same way.
std::vector<std::int64_t> cachedRecordIds() {
  std::vector<std::int64_t> ids;
  for (const auto& row : store().findAll(GrowModel::entity())) ids.push_back(row->integer("id"));
  std::sort(ids.begin(), ids.end());
  return ids;
}

class FeedCacheTest : public core_test::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    // Opens the store file under the documents folder; an ASSERT fails the test here rather than
    // at the first save.
    ASSERT_TRUE(kit::Store::setUp((kit::AppPaths::documents() / "mr_pomaru412.sqlite").string()));
    // The signed-in user's id ends up in each saved post's mr_user, and savePraise copies the
    // nickname and easemob name from this user.
    UserData::setUserData({{"id", "7"}, {"nickname", "小明妈妈"}, {"easemob_username", "pmr7"}, {"token", "T7"}}, 1);
    // The saved profile supplies the author fields of a growth record whose account_id is the
    // signed-in user's.
    UserModel::saveUserModel({{"id", "7"},
                              {"nickname", "小明妈妈"},
                              {"easemob_username", "pmr7"},
                              {"headerpic", "/head/7.jpg"},
                              {"sex", "2"}});
  }
  void TearDown() override {
    // Closes the store before the base fixture tears down, so no store stays open between tests.
    kit::Store::cleanUp();
    CoreTest::TearDown();
  }
};

TEST_F(FeedCacheTest, APostIsOneRowWhoseCommentsOnlyAListSaveReplaces) {
  const kit::Value full = post(12345678901, "class",
                               {{"content", "早上好[微笑]"},
                                {"user", {{"nickname", "王老师"}, {"easemob_username", "pmr3"}, {"headerpic", "/h/3"}}},
                                {"comment_list", {{{"id", "c1"}, {"group_id", "12345678901"}, {"content", "好"}}}},
                                {"praise_list", {{{"praise_id", "p1"}, {"group_id", "12345678901"}, {"id", "9"}}}}});
  // A list save (true) with the comment and praise lists; the row it returns is checked again
  // after the later saves, so it must be the same row that they update.
  const auto row = GroupModel::saveGroupData(full, true);
  // Saving the same post again must update the one row and must not add a second row or duplicate
  // comments and praises.
  GroupModel::saveGroupData(full, true);

  EXPECT_EQ(store().count(GroupModel::entity()), 1u);
  EXPECT_EQ(row->integer("id"), 12345678901);
  // The bracketed tag in the content is expected to be stored as a single emoji character.
  EXPECT_EQ(row->text("content"), "早上好\U0001F60A");
  EXPECT_EQ(row->text("ease_name"), "pmr3");
  EXPECT_EQ(row->text("mr_user"), "7");
  // The comment and the praise are filed under the post id as text, because the list entries carry
  // group_id "12345678901".
  EXPECT_EQ(GroupComment::GroupCommentCount("12345678901"), 1u);
  EXPECT_EQ(store().count(GroupPraise::entity(), {"group_id == %@", "12345678901"}), 1u);

  // The detail's save keeps the comments but takes the praises as sent: none here.
  GroupModel::saveGroupData(post(12345678901), false);
  EXPECT_EQ(GroupComment::GroupCommentCount("12345678901"), 1u);
  EXPECT_EQ(store().count(GroupPraise::entity()), 0u);
  // The detail save carried no user, so the author's nickname is expected to be overwritten with
  // empty text and not kept.
  EXPECT_EQ(row->text("nickname"), "");
}

// Class posts 5, 10, 11, 20, 29, 30 and 35 are cached, plus school post 15. The page holds 30, 20
// and 10, so deletNotIn drops 11 and 29, the class posts inside the page's range that the page
// lacks, and leaves 5, 10, 20, 30 and 35. A first page also runs deleteGTid, and the cache is then
// expected to hold only 5, 10 and 20. The school post survives both.
TEST_F(FeedCacheTest, ACirclePageDropsOnlyThatCirclesStalePostsInItsRange) {
  struct Case {
    const char* name;
    bool firstPage;
    std::vector<std::int64_t> left;
  };
  const std::vector<Case> cases = {
      {"later page", false, {5, 10, 20, 30, 35}},
      {"first page", true, {5, 10, 20}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty post table, so the first case's pruning does not leak into
    // the second.
    store().deleteAll(GroupModel::entity());
    for (const std::int64_t id : {5, 10, 11, 20, 29, 30, 35}) GroupModel::saveGroupData(post(id), true);
    GroupModel::saveGroupData(post(15, "school"), true);
    const kit::Value newPage = page({30, 20, 10});
    GroupModel::deletNotIn(newPage, "class");
    if (c.firstPage) GroupModel::deleteGTid(newPage, "class");
    EXPECT_EQ(cachedPostIds("class"), c.left);
    EXPECT_EQ(cachedPostIds("school"), (std::vector<std::int64_t>{15}));
  }
  // An empty page must prune nothing: the ids from the last case, the first-page one, stay as they
  // were.
  GroupModel::deletNotIn(kit::Value::array(), "class");
  GroupModel::deleteGTid(kit::Value::array(), "class");
  EXPECT_EQ(cachedPostIds("class"), (std::vector<std::int64_t>{5, 10, 20}));
}

TEST_F(FeedCacheTest, PraiseTogglesTheCountTheFlagAndTheUsersOwnPraise) {
  // The post starts with isPraise "0" and no praise rows.
  GroupModel::saveGroupData(post(12345678901, "class", {{"isPraise", "0"}}), true);
  const auto row = GroupModel::findById(12345678901);

  // The first toggle sets the flag and the count to "1" and adds one praise row with the signed-in
  // user's id, names and a fixed add_time_i.
  GroupModel::savePraise(12345678901);
  EXPECT_EQ(row->text("isPraise"), "1");
  EXPECT_EQ(row->text("praise"), "1");
  const auto own = store().findAll(GroupPraise::entity(), {"group_id == %@", "12345678901"});
  ASSERT_EQ(own.size(), 1u);
  EXPECT_EQ(own.front()->text("account_id"), "7");
  EXPECT_EQ(own.front()->text("nickname"), "小明妈妈");
  EXPECT_EQ(own.front()->text("easemob_username"), "pmr7");
  EXPECT_EQ(own.front()->text("add_time_i"), "1500000000");

  // A second toggle on the same post undoes all three: flag, count and the user's own praise row.
  GroupModel::savePraise(12345678901);
  EXPECT_EQ(row->text("isPraise"), "0");
  EXPECT_EQ(row->text("praise"), "0");
  EXPECT_EQ(store().count(GroupPraise::entity()), 0u);

  // Toggling an id that is not cached must neither create a row nor fail.
  GroupModel::savePraise(404);  // not cached: nothing happens
  EXPECT_EQ(store().count(GroupModel::entity()), 1u);
}

TEST_F(FeedCacheTest, ADeletedCommentIsGoneFromTheStoreFileAtOnce) {
  GroupComment::saveComment({{"id", "c1"}, {"group_id", "3"}});
  GroupComment::saveComment({{"id", "c2"}, {"group_id", "3"}});
  GroupComment::deleteById("c1");
  // The path is read before cleanUp, because the store is closed after that call.
  const std::string path = store().path();
  kit::Store::cleanUp();
  // Reopening the same file shows what was written to disk: only c2 may be left under post 3.
  ASSERT_TRUE(kit::Store::setUp(path));
  EXPECT_EQ(GroupComment::GroupCommentCount("3"), 1u);
}

TEST_F(FeedCacheTest, ACommentWithoutItsUserKeepsTheAuthorItHad) {
  GroupComment::saveComment({{"id", "c1"}, {"user", {{"nickname", "王老师"}, {"easemob_username", "pmr3"}}}});
  // The resave passes null content and an empty array as the user. The test expects the author
  // names from the first save to stay, and the content to become empty text.
  const auto row = GroupComment::saveComment({{"id", "c1"}, {"content", nullptr}, {"user", kit::Value::array()}});
  EXPECT_EQ(row->text("replyer"), "王老师");
  EXPECT_EQ(row->text("easename"), "pmr3");
  EXPECT_EQ(row->text("content"), "");
}

TEST_F(FeedCacheTest, AGrowthRecordTakesItsAuthorFromTheUserOrTheOwnProfile) {
  // Account 7 is the signed-in user, so nickname and sex are expected to come from the saved
  // profile. A piclist entry of type 0 is expected to set is_album to "1".
  const auto own = GrowModel::saveGrowData({{"id", 1}, {"account_id", "7"}, {"piclist", {{{"type", 0}}}}}, true);
  EXPECT_EQ(own->text("nickname"), "小明妈妈");
  EXPECT_EQ(own->text("sex"), "2");
  EXPECT_EQ(own->text("is_album"), "1");

  GrowModel::saveGrowData({{"id", 2}, {"account_id", "8"}, {"user", {{"nickname", "爸爸"}}}}, true);
  // The resave of record 2 has no user, yet the nickname from its first save is expected to stay;
  // with no piclist, is_album stays empty.
  const auto other = GrowModel::saveGrowData({{"id", 2}, {"account_id", "8"}}, true);
  EXPECT_EQ(other->text("nickname"), "爸爸");
  EXPECT_EQ(other->text("is_album"), "");

  // An empty piclist must not clear an is_album that an earlier save set.
  GrowModel::saveGrowData({{"id", 1}, {"account_id", "7"}, {"piclist", kit::Value::array()}}, true);
  EXPECT_EQ(own->text("is_album"), "1");
}

TEST_F(FeedCacheTest, GrowthCommentsAreAddedEachSaveAndAGrowthFirstPageMerges) {
  const kit::Value comment = {{"id", "g1"}, {"nickname", "外婆"}, {"content", "[微笑]"}};
  GrowComment::saveCommentGroup(comment, "12345678901");
  // Growth comments are inserted on every save, not matched by id, so saving g1 twice gives two
  // rows under the same record.
  const auto second = GrowComment::saveCommentGroup(comment, "12345678901");
  EXPECT_EQ(store().count(GrowComment::entity(), {"growup_id == %@", "12345678901"}), 2u);
  EXPECT_EQ(second->text("nickname"), "外婆");

  for (const std::int64_t id : {5, 10, 11, 20, 35}) GrowModel::saveGrowData({{"id", id}}, true);
  // An empty page prunes nothing, so all five records stay.
  GrowModel::deleteNotin(kit::Value::array());
  EXPECT_EQ(cachedRecordIds(), (std::vector<std::int64_t>{5, 10, 11, 20, 35}));
  // With a page holding records 20 and 10, the cache is expected to keep only 5 and 10.
  GrowModel::deleteNotin(kit::Value{{{"id", 20}}, {{"id", 10}}});
  EXPECT_EQ(cachedRecordIds(), (std::vector<std::int64_t>{5, 10}));
}

TEST_F(FeedCacheTest, IdsReadFromNumbersOrTextAndAnOutOfRangeOneCountsAsNone) {
  struct Case {
    kit::Value id;
    std::int64_t stored;
  };
  const std::vector<Case> cases = {
      {12345678901, 12345678901}, {"12345678901", 12345678901}, {12.0, 12}, {1e30, 0}, {"null", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id.dump());
    // A detail save (false) of a bare id is enough to exercise the id parsing.
    EXPECT_EQ(GroupModel::saveGroupData({{"id", c.id}}, false)->integer("id"), c.stored);
  }
}

}  // namespace
