/*
 * Checks the live row objects a Store hands out, run against the fixture's per-test store file. It
 * covers one shared object per stored row, the move of inserted and deleted rows into the saved
 * state, and each attribute kind surviving a save and reopen. It also checks that editing one
 * field leaves the others intact, how text converts to numbers and booleans, and that
 * attribute-name lookup tells near-identical names apart. Rows are compared as shared_ptr targets,
 * so equality here means the very same object, not equal contents.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "kit/data/FetchRequest.h"
#include "kit/data/Store.h"
#include "tests/kit/data/StoreFixture.h"

namespace kit::test {
namespace {

using RowTest = StoreFixture;

TEST_F(RowTest, OneLiveObjectPerStoredRow) {
  auto store = openStore();
  seedPosts(*store);
  // The predicate matches seeded posts 8, 9 and 10, and the assertion needs the first of them to
  // be the object already returned for id 8.
  auto first = store->findFirstByAttribute(postEntity(), "id", 8);
  auto second = store->fetch(FetchRequest(postEntity()).where({"mr_user=%@", "7"}))[0];
  ASSERT_EQ(first, second);

  // One screen's edit is the other's, before and after the save.
  first->setText("categ", "school");
  EXPECT_EQ(second->text("categ"), "school");
  EXPECT_TRUE(store->hasChanges());
  ASSERT_TRUE(store->save());
  // After the save the shared object no longer reports unsaved changes, whichever holder asks.
  EXPECT_FALSE(second->hasChanges());
  EXPECT_EQ(store->findFirst(postEntity(), {"categ=%@ and id=%@", "school", 8}), first);

  // Once nobody holds it, the row is read anew from the file.
  first.reset();
  second.reset();
  EXPECT_EQ(store->findFirstByAttribute(postEntity(), "id", 8)->text("categ"), "school");
}

TEST_F(RowTest, InsertedRowBecomesTheStoredRow) {
  auto store = openStore();
  // Passing nullptr for isAlbum leaves is_album unset.
  auto row = insertPost(*store, 42, "7", "class", "100", nullptr, "2020-02-01");
  EXPECT_TRUE(row->isInserted());
  EXPECT_EQ(store->count(postEntity()), 0u);  // reads see saved rows only
  ASSERT_TRUE(store->save());
  EXPECT_FALSE(row->isInserted());
  // The id is looked up as the text "42" though it was set with setInteger, and it still reaches
  // the same object.
  EXPECT_EQ(store->findFirstByAttribute(postEntity(), "id", "42"), row);
}

TEST_F(RowTest, LargeSaveKeepsOrderAndIdentity) {
  // A second entity, so one save writes two tables.
  static const EntityDescription note = EntityDescription::withTextAttributes("Note", {"text"});
  auto store = openStore();
  seedPosts(*store);
  // The newest post is deleted in the save that inserts more: its key may be taken again.
  auto deleted = store->findFirstByAttribute(postEntity(), "id", 35);
  store->deleteRow(deleted);
  std::vector<std::shared_ptr<Row>> held;
  // The surviving seeded posts in their order, with 35 absent, followed by the new ids 100 to 169
  // in insertion order.
  std::vector<std::int64_t> expected{8, 9, 10, 30};
  for (int i = 0; i < 70; ++i) {
    held.push_back(insertPost(*store, 100 + i, "7", "class", "100", nullptr, ""));
    expected.push_back(100 + i);
    // i % 30 == 0 holds for i = 0, 30 and 60, which gives the three notes counted below.
    if (i % 30 == 0) store->insert(note)->setText("text", std::to_string(i));
  }
  ASSERT_TRUE(store->save());

  EXPECT_EQ(idsOf(store->findAll(postEntity())), expected);
  EXPECT_EQ(store->count(note), 3u);
  // The first and last inserted objects stay the ones the store returns after the save.
  EXPECT_EQ(store->findFirstByAttribute(postEntity(), "id", 100), held.front());
  EXPECT_EQ(store->findFirstByAttribute(postEntity(), "id", 169), held.back());
  EXPECT_TRUE(deleted->isDeleted());
}

TEST_F(RowTest, DeletedRowStaysDeleted) {
  {
    auto store = openStore();
    seedPosts(*store);
    auto held = store->findFirstByAttribute(postEntity(), "id", 9);
    auto other = store->findFirstByAttribute(postEntity(), "id", 30);
    // A fresh lookup of post 9 returns the same object as held, so held sees this deletion.
    store->deleteRow(store->findFirstByAttribute(postEntity(), "id", 9));
    // Deleting by predicate also marks the live object already held for post 30.
    store->deleteAll(postEntity(), {"id == %@", 30});
    EXPECT_TRUE(held->isDeleted());
    EXPECT_TRUE(other->isDeleted());
    // Gone from reads at once, before the save.
    EXPECT_EQ(store->findFirstByAttribute(postEntity(), "id", 9), nullptr);
    // Five seeded posts minus the two deleted leaves 3.
    EXPECT_EQ(store->count(postEntity()), 3u);
    ASSERT_TRUE(store->save());

    // A screen still holding a deleted row edits it: nothing brings it back.
    held->setText("categ", "class");
    other->setInteger("likes", 3);
    // Edits on rows already deleted and saved do not count as changes, so this save writes
    // nothing.
    EXPECT_FALSE(store->hasChanges());
    ASSERT_TRUE(store->save());
    EXPECT_EQ(idsOf(store->findAll(postEntity())), (std::vector<std::int64_t>{8, 10, 35}));

    // A row inserted and deleted before any save is never written.
    store->deleteRow(insertPost(*store, 50, "7", "class", "100", nullptr, ""));
    ASSERT_TRUE(store->save());
  }
  // The first store has gone out of scope, so these ids come from the file alone.
  auto reopened = openStore();
  EXPECT_EQ(idsOf(reopened->findAll(postEntity())), (std::vector<std::int64_t>{8, 10, 35}));
}

TEST_F(RowTest, EveryKindSurvivesTheFile) {
  const Value pictures = Value::parse(R"([{"type":0,"res":"a.jpg"},{"type":1,"res":"b.mp4"}])");
  {
    auto store = openStore();
    auto row = store->insert(postEntity());
    row->setText("id", "9007199254740993");  // beyond a double's exact range
    row->setInteger("account_id", 12);
    // likes is declared integer32 but is set from text; it reads back below as the number 41.
    row->setText("likes", "41");
    row->setReal("score", 4.5);
    // pinned is a boolean set from the text "yes"; boolean() reads it as true.
    row->setText("pinned", "yes");
    row->setDate("posted", 1577836800.25);
    row->setValue("piclist", pictures);
    row->setText("add_time", "2020-01-01 08:00:00");
    ASSERT_TRUE(store->save());
  }
  auto store = openStore();
  auto row = store->findFirstByAttribute(postEntity(), "id", "9007199254740993");
  ASSERT_NE(row, nullptr);
  // 9007199254740993 is 2^53 + 1, which a double would round to 2^53, so getting it back exactly
  // shows the value never passed through a double.
  EXPECT_EQ(row->integer("id"), 9007199254740993);
  EXPECT_EQ(row->text("id"), "9007199254740993");
  EXPECT_EQ(row->text("account_id"), "12");
  EXPECT_EQ(row->value("likes"), Value(41));
  EXPECT_DOUBLE_EQ(row->real("score"), 4.5);
  EXPECT_TRUE(row->boolean("pinned"));
  EXPECT_DOUBLE_EQ(row->date("posted"), 1577836800.25);
  EXPECT_EQ(row->value("piclist"), pictures);
  // mr_user was never set: it is null, reads as empty text and as 0.
  EXPECT_TRUE(row->isNull("mr_user"));
  EXPECT_EQ(row->text("mr_user"), "");
  EXPECT_EQ(row->integer("mr_user"), 0);
}

// A row keeps its values side by side: growing, shrinking or clearing one leaves the others as
// they were, in memory and in the file. A stored row and a new one (its first texts in room made
// with the row, after a shorter row) alike.
TEST_F(RowTest, EditsLeaveTheOtherFieldsAlone) {
  // One assignment in the sequence; a nullptr Value clears the field.
  struct Edit {
    const char* attribute;
    Value value;
  };
  // The edits grow, shrink, clear and refill fields in turn, with a 300-character text, multibyte
  // UTF-8 text and a JSON object among them.
  const std::vector<Edit> edits = {
      {"categ", "a circle name much longer than the one before"},
      {"mr_user", ""},
      {"add_time", std::string(300, 'x')},
      {"categ", "c"},
      {"add_time", nullptr},
      {"piclist", Value::parse(R"({"res":"a.jpg"})")},
      {"is_album", "1"},
      {"account_id", "今天的活动很精彩"},
      {"piclist", nullptr},
      {"likes", 8},
      {"add_time", "08:00"},
      {"categ", std::string(100, 'y')},
  };
  auto store = openStore();
  seedPosts(*store);
  // Post 39, with short texts, is inserted just before post 40 and is never checked itself.
  insertPost(*store, 39, "7", "c", "1", nullptr, "");
  // The stored post 8 and the new, unsaved post 40 receive the same edits.
  const std::vector<std::shared_ptr<Row>> rows = {store->findFirstByAttribute(postEntity(), "id", 8),
                                                  insertPost(*store, 40, "7", "class", "100", "1", "2020-01-06")};
  // Keyed by id, then by attribute name: the value each field should hold, seeded from the rows as
  // they are now.
  std::map<std::int64_t, std::map<std::string, Value>> expected;
  for (const auto& row : rows) {
    ASSERT_NE(row, nullptr);
    for (const auto& attribute : postEntity().attributes())
      expected[row->integer("id")][attribute.name] = row->value(attribute.name);
  }
  // Compares every recorded field of a row with the expectations for its id; the streamed id and
  // name point to the field that drifted.
  const auto expectFields = [&](const Row& read) {
    for (const auto& [attribute, value] : expected[read.integer("id")])
      EXPECT_EQ(read.value(attribute), value) << read.integer("id") << " " << attribute;
  };
  for (const auto& edit : edits) {
    SCOPED_TRACE(edit.attribute);
    for (const auto& row : rows) {
      // After each single edit, every field of both rows is checked, not just the edited one.
      row->setValue(edit.attribute, edit.value);
      expected[row->integer("id")][edit.attribute] = edit.value;
      expectFields(*row);
    }
  }
  ASSERT_TRUE(store->save());
  const std::vector<std::int64_t> ids = {8, 40};
  // Closing the first store makes the reopened one read the rows from the file.
  store.reset();
  auto reopened = openStore();
  for (const auto id : ids) {
    auto read = reopened->findFirstByAttribute(postEntity(), "id", id);
    ASSERT_NE(read, nullptr);
    expectFields(*read);
  }
}

TEST_F(RowTest, ReadsTextAsTheFeaturesDo) {
  auto store = openStore();
  auto row = store->insert(postEntity());
  struct Case {
    std::string text;
    std::int64_t integer;
    double real;
    bool boolean;
  };
  // Per these cases, leading spaces and trailing letters are skipped (" -7ab" gives -7), integer()
  // truncates "3.9" to 3, and an overflowing integer clamps to INT64_MAX while real() gives 1e20.
  // boolean() is false for "", "0" and "no" and true for "yes", "Tr" and non-zero numbers.
  const std::vector<Case> cases = {
      {"12", 12, 12, true},  {" -7ab", -7, -7, true}, {"0", 0, 0, false},
      {"3.9", 3, 3.9, true}, {"", 0, 0, false},       {"yes", 0, 0, true},
      {"no", 0, 0, false},   {"Tr", 0, 0, true},      {"99999999999999999999", INT64_MAX, 1e20, true},
  };
  for (const auto& testCase : cases) {
    SCOPED_TRACE(testCase.text);
    // add_time is a text attribute, so each case is stored as text and then converted on read.
    row->setText("add_time", testCase.text);
    EXPECT_EQ(row->integer("add_time"), testCase.integer);
    EXPECT_DOUBLE_EQ(row->real("add_time"), testCase.real);
    EXPECT_EQ(row->boolean("add_time"), testCase.boolean);
  }
}

TEST_F(RowTest, NamesThatLookAlikeKeepTheirOwnFields) {
  // Same length, first, middle and last letters: one place in the name table for all, so each
  // lookup must go past the others.
  static const EntityDescription alike("Alike", {{"axbyc", AttributeType::text},
                                                 {"aybxc", AttributeType::text},
                                                 {"azbwc", AttributeType::integer64},
                                                 {"c", AttributeType::text}});
  auto store = openStore();
  auto row = store->insert(alike);
  row->setText("axbyc", "first");
  row->setText("aybxc", "second");
  row->setInteger("azbwc", 3);
  row->setText("c", "fourth");
  EXPECT_EQ(row->text("axbyc"), "first");
  EXPECT_EQ(row->text("aybxc"), "second");
  EXPECT_EQ(row->integer("azbwc"), 3);
  EXPECT_EQ(row->text("c"), "fourth");
  // Undeclared names that match in length and end letters, differ only in the last letter, are a
  // prefix, are empty, or are one letter longer must all miss.
  for (const char* undeclared : {"awbvc", "axbyd", "ax", "", "axbycc"}) {
    EXPECT_FALSE(alike.indexOf(undeclared).has_value()) << undeclared;
  }
  ASSERT_TRUE(store->save());
  // After the save, a lookup by the second text field finds the row, and the integer beside it is
  // still intact.
  EXPECT_EQ(store->findFirstByAttribute(alike, "aybxc", "second")->integer("azbwc"), 3);
}

TEST_F(RowTest, ANameDifferingInAnyOneLetterIsAnotherName) {
  // Names of every length the lookup compares differently: a letter at a time, one word, two
  // words that overlap, and beyond two words.
  const std::vector<std::string> names = {
      "ab", "abc", "abcdef", "abcdefgh", "abcdefghijkl", "abcdefghijklmnop", "abcdefghijklmnopqrst"};
  std::vector<Attribute> attributes;
  for (const auto& name : names) attributes.push_back({name, AttributeType::text});
  const EntityDescription entity("Lengths", attributes);
  // Each name must map to its declared position. Replacing any one of its letters with 'Q' (no
  // name contains one) must then miss.
  for (std::size_t position = 0; position < names.size(); ++position) {
    const std::string& name = names[position];
    EXPECT_EQ(entity.indexOf(name), position) << name;
    for (std::size_t at = 0; at < name.size(); ++at) {
      std::string other = name;
      other[at] = 'Q';
      EXPECT_FALSE(entity.indexOf(other).has_value()) << other;
    }
  }
}

TEST_F(RowTest, LongNamesAlikeButInTheMiddleKeepTheirOwnFields) {
  // The same size, first and last words: one key for all, so the lookup must tell them apart by
  // the whole name.
  const std::vector<std::string> names = {"abcdefgh111stuvwxyz", "abcdefgh222stuvwxyz", "abcdefgh333stuvwxyz"};
  std::vector<Attribute> attributes;
  for (const auto& name : names) attributes.push_back({name, AttributeType::text});
  const EntityDescription entity("LongAlike", attributes);
  auto store = openStore();
  auto row = store->insert(entity);
  for (const auto& name : names) row->setText(name, "value of " + name);
  for (std::size_t position = 0; position < names.size(); ++position) {
    EXPECT_EQ(entity.indexOf(names[position]), position) << names[position];
    EXPECT_EQ(row->text(names[position]), "value of " + names[position]);
  }
  // A fourth name with the same length and ends is not declared, so the lookup must miss it.
  EXPECT_FALSE(entity.indexOf("abcdefgh444stuvwxyz").has_value());
  EXPECT_TRUE(store->save());
}

TEST_F(RowTest, MisuseIsAProgrammingError) {
  // "fast" death tests fork the test process instead of re-running the binary.
  GTEST_FLAG_SET(death_test_style, "fast");
  auto store = openStore();
  auto row = store->insert(postEntity());
  EXPECT_DEATH(row->text("nickname"), "Post has no attribute \"nickname\"");
  EXPECT_DEATH(row->setInteger("rank", 1), "Post has no attribute \"rank\"");
  EXPECT_DEATH(store->findFirstByAttribute(postEntity(), "nickname", "x"), "no attribute \"nickname\"");
  // A second description also named "Post" but with other attributes; the store dies as soon as it
  // is used.
  static const EntityDescription twin("Post", {{"id", AttributeType::integer64}});
  EXPECT_DEATH(store->count(twin), "declared more than once");
  // A separate store on its own file in the same folder, which the row was never inserted into.
  auto other = Store::open((folder() / "other.sqlite").string());
  EXPECT_DEATH(other->deleteRow(row), "does not belong");
}

}  // namespace
}  // namespace kit::test
