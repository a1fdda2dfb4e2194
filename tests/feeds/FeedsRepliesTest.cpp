/*
 * Tests how FeedsApi reads loosely typed server replies into pages of stored rows, kid cards,
 * refusal checks, a sent comment and media path lists. Each test feeds the same reading code
 * numbers and their text forms, JSON null, the text "null", and containers of the wrong kind, and
 * expects fixed results. The readers save what they read, so the fixture opens a store and signs
 * in user 7 before each test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/records/UserData.h"
#include "feeds/FeedsApi.h"
#include "kit/data/Row.h"
#include "tests/core/StoreTest.h"

namespace {

// The readers store what they read, so they run with the store open.
class FeedsRepliesTest : public core_test::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    UserData::setUserData({{"id", "7"}, {"nickname", "小明妈妈"}, {"token", "T7"}}, 1);
  }
};

// Every page reader reads "total" the same way: a number or its text, and none when missing.
TEST_F(FeedsRepliesTest, PagesReadTheirTotalWhateverItsShape) {
  struct Case {
    const char* name;
    kit::Value total;
    std::optional<std::int64_t> read;
  };
  // Missing and "null" both give no total, but text that is no number, such as "many", gives 0.
  const Case cases[] = {
      {"a number", 3, 3},
      {"a text", "12345678901", 12345678901},
      {"missing", kit::Value(), std::nullopt},
      {"null text", "null", std::nullopt},
      {"no number", "many", 0},
  };
  for (const auto& each : cases) {
    kit::Value reply = {{"state", 200}, {"data", kit::Value::array()}};
    // The "missing" case leaves the key out entirely, rather than storing a JSON null.
    if (!each.total.is_null()) reply["total"] = each.total;
    // One reply goes through all four page readers, so they must agree on every case.
    EXPECT_EQ(FeedsApi::circlePage(reply, "class", true).total, each.read) << each.name;
    EXPECT_EQ(FeedsApi::growPage(reply, true).total, each.read) << each.name;
    EXPECT_EQ(FeedsApi::albumPage(reply).total, each.read) << each.name;
    EXPECT_EQ(FeedsApi::commentPage(reply).total, each.read) << each.name;
  }
}

TEST_F(FeedsRepliesTest, PagesStoreTheirRowsInServerOrderAndDataThatIsNoArrayAsNone) {
  // The first id is a number and the second is text. Both must be stored, and the rows returned in
  // the server's order.
  const kit::Value posts = {{"state", 200},
                            {"data", {{{"id", 12}, {"categ", "class"}}, {{"id", "11"}, {"categ", "class"}}}}};
  const auto page = FeedsApi::circlePage(posts, "class", true);
  ASSERT_EQ(page.rows.size(), 2u);
  EXPECT_EQ(page.rows[0]->integer("id"), 12);
  EXPECT_EQ(page.rows[1]->integer("id"), 11);

  // A data field that is null, the text "null" or a single object is not an array, so no rows may
  // come of it.
  for (const kit::Value& data : {kit::Value(nullptr), kit::Value("null"), kit::Value{{"id", 1}}}) {
    const kit::Value reply = {{"state", 200}, {"data", data}};
    EXPECT_TRUE(FeedsApi::growPage(reply, false).rows.empty()) << data.dump();
    EXPECT_TRUE(FeedsApi::albumPage(reply).rows.empty()) << data.dump();
    EXPECT_TRUE(FeedsApi::commentPage(reply).rows.empty()) << data.dump();
  }
}

TEST_F(FeedsRepliesTest, TheChildReadsMissingNullAndNumberFieldsAsText) {
  struct Case {
    const char* name;
    kit::Value kid;
    KidCard card;
  };
  const Case cases[] = {
      {"all texts", {{"name", "小明"}, {"sex", "2"}, {"headerpic", "/kid/1.jpg"}}, {"小明", "2", "/kid/1.jpg"}},
      {"a number sex", {{"name", "小红"}, {"sex", 2}}, {"小红", "2", ""}},
      {"null and \"null\"", {{"name", nullptr}, {"sex", "null"}, {"headerpic", "null"}}, {"", "", ""}},
      {"not a dictionary", "小明", {"", "", ""}},
  };
  for (const auto& each : cases) {
    // Three paths must give the same card: kidCard on the raw value, albumKid reading the "kid"
    // key even under state 400, and kid on a 200 reply followed by kidCard.
    for (const KidCard& read : {FeedsApi::kidCard(each.kid), FeedsApi::albumKid({{"state", 400}, {"kid", each.kid}}),
                                FeedsApi::kidCard(FeedsApi::kid({{"state", 200}, {"data", each.kid}}))}) {
      EXPECT_EQ(read.name, each.card.name) << each.name;
      EXPECT_EQ(read.sex, each.card.sex) << each.name;
      EXPECT_EQ(read.headerpic, each.card.headerpic) << each.name;
    }
  }
}

TEST_F(FeedsRepliesTest, RefusalsAreToldApartByTheirStateAsNumberOrText) {
  // The gone state is expected to be recognised both as the constant and as its text; another
  // state such as 400, or a reply with no state at all, is not.
  EXPECT_TRUE(FeedsApi::saysPostGone({{"state", FeedsApi::postGoneState}}));
  EXPECT_TRUE(FeedsApi::saysPostGone({{"state", "400404"}}));
  EXPECT_FALSE(FeedsApi::saysPostGone({{"state", 400}}));
  EXPECT_FALSE(FeedsApi::saysPostGone(kit::Value()));
  // A "404" state as text counts as no records; the text "null" does not, and neither does a
  // message without a state.
  EXPECT_TRUE(FeedsApi::saysNoRecords({{"state", "404"}}));
  EXPECT_FALSE(FeedsApi::saysNoRecords({{"state", "null"}}));
  EXPECT_FALSE(FeedsApi::saysNoRecords({{"msg", "没有记录"}}));
}

TEST_F(FeedsRepliesTest, ASentCommentIsStoredWithTheNameItAnswers) {
  const kit::Value reply = {{"state", 200}, {"data", {{"id", "c9"}, {"group_id", "40"}, {"content", "好"}}}};
  // The name and easemob name passed in are stored on the new comment as the account it answers.
  const auto row = FeedsApi::sentComment(reply, false, "王老师", "pmr3");
  ASSERT_TRUE(row);
  EXPECT_EQ(row->text("reply_to_account_name"), "王老师");
  EXPECT_EQ(row->text("reply_to_account_easename"), "pmr3");
}

TEST_F(FeedsRepliesTest, AMediaListReadsEachItemsPathInOrder) {
  struct Case {
    const char* name;
    kit::Value piclist;
    std::vector<std::string> paths;
  };
  // Each item gives one path, in order. Missing, null or "null" give empty text, a number gives
  // its text, and an item that is no dictionary gives empty text. A list that is no array, or no
  // list at all, gives no paths.
  const Case cases[] = {
      {"photos", {{{"type", 0}, {"res", "/p/1.jpg"}}, {{"type", 0}, {"res", "/p/2.jpg"}}}, {"/p/1.jpg", "/p/2.jpg"}},
      {"missing, null and \"null\"",
       {{{"type", 0}}, {{"res", nullptr}}, {{"res", "null"}}, {{"res", 7}}},
       {"", "", "", "7"}},
      {"an item that is no dictionary", kit::Value::array({"/p/1.jpg", {{"res", "/p/2.jpg"}}}), {"", "/p/2.jpg"}},
      {"a list that is no array", {{"res", "/p/1.jpg"}}, {}},
      {"none", kit::Value(), {}},
  };
  for (const auto& each : cases) EXPECT_EQ(FeedsApi::mediaPaths(each.piclist), each.paths) << each.name;
}

}  // namespace
