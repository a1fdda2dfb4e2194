#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>

#include "kit/data/Store.h"
#include "tests/kit/data/StoreFixture.h"

namespace kit::test {
namespace {

namespace fs = std::filesystem;

using StoreFileTest = StoreFixture;

// Returns the file's bytes unchanged, binary mode included.
std::string readAll(const fs::path& file) {
  std::ifstream stream(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(stream), {});
}

std::string pragma(const std::string& path, const std::string& name) {
  sqlite3* connection = nullptr;
  sqlite3_open(path.c_str(), &connection);
  sqlite3_stmt* statement = nullptr;
  std::string value;
  if (sqlite3_prepare_v2(connection, ("PRAGMA " + name).c_str(), -1, &statement, nullptr) == SQLITE_OK &&
      sqlite3_step(statement) == SQLITE_ROW) {
    value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
  }
  sqlite3_finalize(statement);
  sqlite3_close(connection);
  return value;
}

TEST_F(StoreFileTest, NewFileUsesWalAndRecordsItsVersion) {
  {
    auto store = openStore();
    seedPosts(*store);
  }
  EXPECT_EQ(pragma(storePath(), "journal_mode"), "wal");
  // The store records version 1 in SQLite's user_version field.
  EXPECT_EQ(pragma(storePath(), "user_version"), "1");
}

TEST_F(StoreFileTest, CorruptFileIsKeptAsideAndAnEmptyStoreOpens) {
  // Bytes that are not a SQLite database, over 4096 long.
  const std::string garbage =
      "this is not a database, just bytes \x01\x02\x03 that fill the header " + std::string(4096, '\x7f');
  { std::ofstream(storePath(), std::ios::binary) << garbage; }
  auto store = openStore();
  EXPECT_EQ(store->count(postEntity()), 0u);
  seedPosts(*store);
  EXPECT_EQ(store->count(postEntity()), 5u);

  std::vector<fs::path> aside;
  for (const auto& entry : fs::directory_iterator(folder())) {
    // The moved-aside file is named after the store file plus ".corrupt-"; the rest of the name is
    // not checked.
    if (entry.path().filename().string().starts_with("mr_pomaru412.sqlite.corrupt-")) aside.push_back(entry.path());
  }
  ASSERT_EQ(aside.size(), 1u);
  // The corrupt file is kept byte for byte, while a new empty store takes its path.
  EXPECT_EQ(readAll(aside[0]), garbage);
}

// How SQLite would run a query on the file, as the rows of its plan joined.
std::string queryPlan(const std::string& path, const std::string& query) {
  sqlite3* connection = nullptr;
  sqlite3_open(path.c_str(), &connection);
  sqlite3_stmt* statement = nullptr;
  std::string plan;
  if (sqlite3_prepare_v2(connection, ("EXPLAIN QUERY PLAN " + query).c_str(), -1, &statement, nullptr) == SQLITE_OK) {
    while (sqlite3_step(statement) == SQLITE_ROW)
      plan += std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, 3))) + "; ";
  }
  sqlite3_finalize(statement);
  sqlite3_close(connection);
  return plan;
}

TEST_F(StoreFileTest, IndexDeclaredLaterIsAddedToAnExistingFile) {
  static const EntityDescription unindexed("Ticket",
                                           {{"code", AttributeType::text}, {"owner", AttributeType::integer64}});
  // The same table declared with two indexes: one on code and one on owner then code.
  static const EntityDescription indexed("Ticket", {{"code", AttributeType::text}, {"owner", AttributeType::integer64}},
                                         {{{"code"}}, {{"owner", "code"}}});
  {
    auto store = openStore();
    store->insert(unindexed)->setText("code", "a1");
    ASSERT_TRUE(store->save());
  }
  const std::string byCode = R"(SELECT * FROM "Ticket" WHERE "code" = 'a1')";
  const std::string byOwner = R"(SELECT * FROM "Ticket" WHERE "owner" = 7)";
  // Before the indexes exist, a lookup by code scans the table.
  EXPECT_NE(queryPlan(storePath(), byCode).find("SCAN"), std::string::npos);

  auto store = openStore();
  // Using the indexed description once through the store is enough for the file to gain both
  // indexes.
  EXPECT_EQ(store->count(indexed, {"code == %@", "a1"}), 1u);
  EXPECT_NE(queryPlan(storePath(), byCode).find(R"(INDEX Ticket(code))"), std::string::npos);
  EXPECT_NE(queryPlan(storePath(), byOwner).find(R"(INDEX Ticket(owner,code))"), std::string::npos);
}

TEST_F(StoreFileTest, MissingFolderOpensNoStore) {
  // A missing parent folder gives nullptr rather than a store in a newly made folder.
  EXPECT_EQ(Store::open((folder() / "missing" / "store.sqlite").string()), nullptr);
}

TEST_F(StoreFileTest, DefaultStoreLivesFromSetUpToCleanUp) {
  ASSERT_TRUE(Store::setUp(storePath()));
  seedPosts(Store::defaultStore());
  // cleanUp drops the process-wide default store.
  Store::cleanUp();
  EXPECT_FALSE(Store::hasDefaultStore());

  // A store that cannot be made still leaves the application a store to run on.
  EXPECT_FALSE(Store::setUp((folder() / "missing" / "store.sqlite").string()));
  ASSERT_TRUE(Store::hasDefaultStore());
  EXPECT_EQ(Store::defaultStore().count(postEntity()), 0u);
  Store::cleanUp();
}

TEST_F(StoreFileTest, UserInfoHoldsOneObjectOfEachTypeForAsLongAsTheStoreIsOpen) {
  struct Counter {
    int count = 0;
  };
  struct OtherCounter : Counter {};
  {
    auto store = openStore();
    // userInfo hands back the same object on each call for a given type.
    ++store->userInfo<Counter>().count;
    ++store->userInfo<Counter>().count;
    EXPECT_EQ(store->userInfo<Counter>().count, 2);
    // A derived type is a different type here, so it gets its own object and starts at 0.
    EXPECT_EQ(store->userInfo<OtherCounter>().count, 0);
  }
  // userInfo is not saved to the file; a new store starts from a default-constructed object.
  EXPECT_EQ(openStore()->userInfo<Counter>().count, 0) << "a store opened again starts without";
}

}  // namespace
}  // namespace kit::test
