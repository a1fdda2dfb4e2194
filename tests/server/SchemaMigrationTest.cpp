/*
 * Tests the move from one SQLite file per book into a single school.sqlite. The fixture creates
 * school.sqlite and writes former friends and labels files holding one friendship and one label
 * membership. SchoolDatabase::open with schoolSchema() then performs the move. schemaOf turns a
 * file's user_version and its tables' columns into text, so a migrated file can be compared with a
 * freshly made one. The SchoolSchema tests check the order of the registered steps and that a
 * repeated or missing step throws.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "kit/data/Database.h"
#include "kit/data/EntityDescription.h"
#include "kit/data/Store.h"
#include "server/SchoolSubsystems.h"
#include "server/chat/FriendBook.h"
#include "server/chat/LabelBook.h"
#include "server/store/SchoolDatabase.h"
#include "server/store/SchoolSchema.h"
#include "tests/support/TempFolder.h"

namespace school {
namespace {

namespace fs = std::filesystem;

// A folder as the service left it while each book kept a file of its own.
class SchemaMigrationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // school.sqlite exists before the first open, beside the former files.
    ASSERT_TRUE(kit::Store::open((old / "school.sqlite").string()));
    // Friendship 2–5 and label 7, owned by 2 with member 5, are the values the tests read back
    // after the move.
    writeFormer("friends.sqlite", FriendBook::tables()[0], {{{"low_id", 2}, {"high_id", 5}}});
    writeFormer("labels.sqlite", LabelBook::tables()[0], {{{"id", 7}, {"owner_id", 2}}});
    writeFormer("labels.sqlite", LabelBook::tables()[1], {{{"owner_id", 2}, {"label_id", 7}, {"member_id", 5}}});
  }

  void writeFormer(const std::string& file, const kit::EntityDescription* table,
                   const std::vector<std::map<std::string, std::int64_t>>& rows) {
    auto store = kit::Store::open((old / file).string());
    ASSERT_TRUE(store);
    for (const auto& values : rows) {
      const auto row = store->insert(*table);
      for (const auto& [attribute, value] : values) row->setInteger(attribute, value);
    }
    // Each row is inserted and then given its integers; the store saves once, after all rows.
    ASSERT_TRUE(store->save());
  }

  static std::set<std::string> filesIn(const fs::path& folder) {
    std::set<std::string> names;
    // Only file names are kept, so the comparison does not depend on where the temporary folder
    // is.
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
  }

  // The file's version and its tables with their columns, as SQLite reports them.
  static std::string schemaOf(const fs::path& file) {
    auto database = kit::Database::open(file.string());
    if (!database) return "cannot open";
    std::string schema;
    auto version = (*database)->prepare("PRAGMA user_version");
    if (version.step() == kit::Statement::Step::row) schema = std::to_string(version.columnInteger(0)) + "\n";
    // There is one line per table, ordered by name, so two files with the same tables and columns
    // give the same text whatever order they were created in.
    auto tables = (*database)->prepare(
        "SELECT m.name, group_concat(c.name) FROM sqlite_master m, pragma_table_info(m.name) c "
        "WHERE m.type = 'table' GROUP BY m.name ORDER BY m.name");
    while (tables.step() == kit::Statement::Step::row) {
      schema += std::string(tables.columnText(0)) + ": " + std::string(tables.columnText(1)) + "\n";
    }
    return schema;
  }

  test_support::TempFolder old{"schema-migration-old"};
  test_support::TempFolder fresh{"schema-migration-fresh"};
};

TEST_F(SchemaMigrationTest, AnOldFolderMovesIntoOneFileAndEndsAsANewOne) {
  // The second open must read the same rows from school.sqlite alone, because the former files
  // were renamed by the first.
  for (int start = 0; start < 2; ++start) {  // the second start finds nothing left to move
    auto database = SchoolDatabase::open(old / "school.sqlite", schoolSchema());
    ASSERT_TRUE(database) << database.error().description;
    EXPECT_EQ(FriendBook(**database).friendsOf(2), (std::vector<RecordId>{5}));
    EXPECT_EQ(LabelBook(**database).labelOfEachMember(2), (std::map<RecordId, RecordId>{{5, 7}}));
  }
  // The former files are kept under a .migrated suffix, not deleted.
  EXPECT_EQ(filesIn(old.path()),
            (std::set<std::string>{"school.sqlite", "friends.sqlite.migrated", "labels.sqlite.migrated"}));

  ASSERT_TRUE(SchoolDatabase::open(fresh / "school.sqlite", schoolSchema()));
  EXPECT_EQ(schemaOf(old / "school.sqlite"), schemaOf(fresh / "school.sqlite"));
  // With 12 as the last step's version this expects "12\n"; taking three characters assumes a
  // two-digit version.
  EXPECT_EQ(schemaOf(fresh / "school.sqlite").substr(0, 3),
            std::to_string(schoolSchema().steps().back().version) + "\n");
}

TEST_F(SchemaMigrationTest, AFormerFileThatCannotBeReadLeavesTheFolderAsItWas) {
  // This overwrites the labels file with text, so only that file fails to open.
  std::ofstream(old / "labels.sqlite", std::ios::trunc) << "not a database, but someone's labels";
  const auto before = schemaOf(old / "school.sqlite");

  const auto database = SchoolDatabase::open(old / "school.sqlite", schoolSchema());
  ASSERT_FALSE(database);
  // The error names the file that could not be read.
  EXPECT_NE(database.error().description.find("labels.sqlite"), std::string::npos) << database.error().description;
  EXPECT_TRUE(fs::exists(old / "friends.sqlite"));
  EXPECT_TRUE(fs::exists(old / "labels.sqlite"));
  // Only the tables are made; no row moved and the version still asks for the move.
  const auto after = schemaOf(old / "school.sqlite");
  // The version digits stay as they were, so the next open tries the move again.
  EXPECT_EQ(after.substr(0, 2), before.substr(0, 2));
  auto check = kit::Database::open((old / "school.sqlite").string());
  ASSERT_TRUE(check);
  // friends.sqlite was readable, yet its row was not copied: the move is all or nothing.
  auto count = (*check)->prepare("SELECT count(*) FROM \"Friendship\"");
  ASSERT_EQ(count.step(), kit::Statement::Step::row);
  EXPECT_EQ(count.columnInteger(0), 0);
}

// Each subsystem registers its own steps; together they must stay the steps released before, or a
// folder made by an earlier service would skip or repeat one.
TEST(SchoolSchemaTest, TheSubsystemsRegisterTheReleasedStepsInOrder) {
  const SchoolSchema schema = schoolSchema();
  std::vector<std::pair<std::int64_t, std::string>> steps;
  // A null former file becomes "" so the steps can be compared as pairs.
  for (const auto& step : schema.steps()) steps.emplace_back(step.version, step.formerFile ? step.formerFile : "");
  EXPECT_EQ(steps, (std::vector<std::pair<std::int64_t, std::string>>{{2, ""},
                                                                      {3, "sign.sqlite"},
                                                                      {4, "notices.sqlite"},
                                                                      {5, "friends.sqlite"},
                                                                      {6, "friend_requests.sqlite"},
                                                                      {7, "labels.sqlite"},
                                                                      {8, "mailbox.sqlite"},
                                                                      {9, "circles.sqlite"},
                                                                      {10, "grow.sqlite"},
                                                                      {11, "courses.sqlite"},
                                                                      {12, "profiles.sqlite"}}));
}

TEST(SchoolSchemaTest, AStepTwiceOrAMissingOneIsAFaultOfTheCode) {
  const auto tables = [] { return std::vector<const kit::EntityDescription*>{}; };
  SchoolSchema schema;
  // add accepts a step whose predecessor is missing; steps() is where the gap is caught.
  schema.add({3, nullptr, tables});
  EXPECT_THROW(schema.steps(), std::logic_error);  // step 2 was never registered
  // A repeated version throws at add, even with a different former file.
  EXPECT_THROW(schema.add({3, "again.sqlite", tables}), std::logic_error);
  schema.add({2, nullptr, tables});
  // Once step 2 is added, the steps come back ordered by version, starting with 2.
  ASSERT_EQ(schema.steps().size(), 2U);
  EXPECT_EQ(schema.steps().front().version, 2);
}

}  // namespace
}  // namespace school
