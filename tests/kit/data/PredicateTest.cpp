/*
 * Checks the predicate format taken by FetchRequest::where and by the store's find, count and
 * delete helpers. It covers %@ arguments bound to values, comparison operators, IN with arrays,
 * NOT, AND and OR in any letter case, and parentheses. Each case fetches from the five seeded
 * posts, ids 8, 9, 10, 30 and 35, sorted by id, and compares the ids. Misuse stops the process
 * with a message naming the fault: an unknown attribute, a wrong argument count, a literal value,
 * bad syntax, a non-array IN or an unknown sort key.
 */
#include <gtest/gtest.h>

#include "kit/data/FetchRequest.h"
#include "kit/data/Predicate.h"
#include "kit/data/Store.h"
#include "tests/kit/data/StoreFixture.h"

namespace kit::test {
namespace {

using Ids = std::vector<std::int64_t>;

class PredicateTest : public StoreFixture {
 protected:
  // Each case starts from a fresh store holding the same five posts, so the deletes in one case do
  // not reach another.
  void SetUp() override {
    store_ = openStore();
    seedPosts(*store_);
  }

  // Sorting by id makes the expected lists independent of the order rows are stored in.
  Ids idsMatching(const Predicate& predicate) {
    return idsOf(store_->fetch(FetchRequest(postEntity()).where(predicate).sortBy("id")));
  }

  std::unique_ptr<Store> store_;
};

TEST_F(PredicateTest, MatchesTheRowsTheFeaturesExpect) {
  // An empty array used as an IN argument.
  const Value noIds = Value::array();
  struct Case {
    Predicate predicate;
    Ids expected;
  };
  const std::vector<Case> cases = {
      {{"mr_user == %@ AND id < %@", "7", 10}, {8, 9}},
      // Ids travel as text or as numbers: both find the same rows.
      {{"mr_user == %@ AND id < %@", 7, "10"}, {8, 9}},
      {{"id = %@", "8"}, {8}},
      {{"id = %@", 8.0}, {8}},
      {{"account_id=%@", 100}, {8, 9, 30}},
      // A text argument against an integer attribute compares as a number, not as text.
      {{"id < %@", "10"}, {8, 9}},
      {{"id >= %@", "9"}, {9, 10, 30, 35}},
      {{" mr_user=%@", "5"}, {30, 35}},
      {{"categ=%@ and mr_user=%@", "class", "7"}, {8, 10}},
      {{"account_id = %@ and is_album=%@", "100", "1"}, {8, 30}},
      {{"add_time > %@", "2020-01-03"}, {10, 30}},
      {{"id IN %@", Value::array({"8", 35})}, {8, 35}},
      {{"account_id IN %@", Value::array({100, 300})}, {8, 9, 30, 35}},
      {{"NOT (id IN %@)", Value::array({8, 9, 10})}, {30, 35}},
      {{"NOT(id IN %@)", noIds}, {8, 9, 10, 30, 35}},
      {{"id IN %@", noIds}, {}},
      {{"id >= %@ and id<= %@ and NOT(id IN %@)", 8, 30, Value::array({9, "10"})}, {8, 30}},
      {{"categ == %@ aNd not (mr_user == %@)", "class", "7"}, {30}},
      {{"categ == %@ Or id == %@", "school", 8}, {8, 9, 35}},
      // AND binds tighter than OR; parentheses regroup.
      {{"categ == %@ OR categ == %@ AND mr_user == %@", "school", "class", "5"}, {9, 30, 35}},
      {{"(categ == %@ OR categ == %@) AND mr_user == %@", "school", "class", "5"}, {30, 35}},
      {{"is_album == %@", nullptr}, {9, 35}},
      {{"is_album != %@", "1"}, {9, 35}},
      {{"account_id <> %@", "100"}, {10, 35}},
      {{"id <= %@ AND id => %@", 10, 9}, {9, 10}},
      {{""}, {8, 9, 10, 30, 35}},
      // Arguments are bound, never spliced into the SQL.
      {{"mr_user == %@", "' OR 1=1 --"}, {}},
      {{"categ == %@", "class' OR '1'='1"}, {}},
      {{"id IN %@", Value::array({"8) OR (1=1"})}, {}},
  };
  for (const auto& testCase : cases) {
    SCOPED_TRACE(testCase.predicate.format());
    EXPECT_EQ(idsMatching(testCase.predicate), testCase.expected);
  }
}

TEST_F(PredicateTest, SortsByOneOrSeveralKeysAndLimits) {
  struct Case {
    std::string name;
    FetchRequest request;
    Ids expected;
  };
  // Returns a fresh request each time, since where, sortBy and limit build on the request they are
  // given.
  const auto posts = [] { return FetchRequest(postEntity()); };
  const std::vector<Case> cases = {
      {"store order", posts(), {8, 9, 10, 30, 35}},
      {"integers numerically", posts().sortBy("id", false), {35, 30, 10, 9, 8}},
      {"text descending, limited", posts().where({"mr_user=%@", "7"}).sortBy("add_time", false).limit(2), {10, 8}},
      {"two keys", posts().sortBy("categ").sortBy("id", false), {30, 10, 8, 35, 9}},
      {"newest under a cursor",
       posts().where({"mr_user == %@ AND id < %@", "7", 10}).sortBy("id", false).limit(1),
       {9}},
  };
  for (const auto& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    EXPECT_EQ(idsOf(store_->fetch(testCase.request)), testCase.expected);
  }
}

TEST_F(PredicateTest, FindsCountsAndDeletesByPredicate) {
  // The attribute value can be given as text: "30" finds the integer id 30.
  EXPECT_EQ(store_->findFirstByAttribute(postEntity(), "id", "30")->text("mr_user"), "5");
  // Among class posts, sorted by add_time descending, the first is id 10.
  EXPECT_EQ(store_->findFirst(postEntity(), {"categ=%@", "class"}, {{"add_time", false}})->integer("id"), 10);
  EXPECT_EQ(store_->findFirstByAttribute(postEntity(), "id", 99), nullptr);
  // The integer 7 matches the text "7" of mr_user: three posts.
  EXPECT_EQ(store_->count(postEntity(), {"mr_user=%@", 7}), 3u);
  EXPECT_EQ(store_->count(postEntity()), 5u);

  // Class posts with id from 10 up are 10 and 30. findAll sees the deletion before it is saved,
  // leaving 8, 9 and 35.
  EXPECT_EQ(store_->deleteAll(postEntity(), {"categ=%@ and id >= %@", "class", "10"}), 2u);
  EXPECT_EQ(idsOf(store_->findAll(postEntity())), (Ids{8, 9, 35}));
  ASSERT_TRUE(store_->save());
  // Without a predicate, deleteAll removes the three posts left, so the count after saving is 0.
  EXPECT_EQ(store_->deleteAll(postEntity()), 3u);
  ASSERT_TRUE(store_->save());
  EXPECT_EQ(store_->count(postEntity()), 0u);
}

TEST_F(PredicateTest, MisuseIsAProgrammingError) {
  GTEST_FLAG_SET(death_test_style, "fast");
  const std::vector<std::pair<Predicate, std::string>> cases = {
      {{"nickname == %@", "x"}, "no attribute \"nickname\""},
      {{"id == %@"}, "takes 1 arguments, got 0"},
      {{"id == 8"}, "unexpected \"8\""},
      {{"id == %@ AND", 8}, "expected an attribute name"},
      {{"(id == %@", 8}, "expected \"\\)\""},
      {{"id IN %@", 8}, "must be an array"},
  };
  for (const auto& [predicate, message] : cases) {
    SCOPED_TRACE(predicate.format());
    EXPECT_DEATH(store_->fetch(FetchRequest(postEntity()).where(predicate)), message);
  }
  EXPECT_DEATH(store_->fetch(FetchRequest(postEntity()).sortBy("rank")), "cannot sort Post by \"rank\"");
}

}  // namespace
}  // namespace kit::test
