/*
 * Shared fixture for the data-layer tests. It supplies the Post entity description, a temporary
 * folder of its own for each test's store file, and helpers that open the store, insert and seed
 * posts, and list row ids. Every openStore call opens the same path, so a later store reads what
 * an earlier one saved.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "kit/data/EntityDescription.h"
#include "kit/data/Store.h"
#include "tests/support/TempFolder.h"

namespace kit::test {

// A cached post, with one attribute of every kind.
inline const EntityDescription& postEntity() {
  // A function-local static, so every test and every store gets the same description object.
  static const EntityDescription entity("Post", {{"id", AttributeType::integer64},
                                                 {"mr_user", AttributeType::text},
                                                 {"categ", AttributeType::text},
                                                 {"account_id", AttributeType::text},
                                                 {"is_album", AttributeType::text},
                                                 {"add_time", AttributeType::text},
                                                 {"likes", AttributeType::integer32},
                                                 {"score", AttributeType::floatingPoint},
                                                 {"pinned", AttributeType::boolean},
                                                 {"posted", AttributeType::date},
                                                 {"piclist", AttributeType::transformable}});
  return entity;
}

// Each test gets its own folder for store files, removed afterwards.
class StoreFixture : public ::testing::Test {
 protected:
  const std::filesystem::path& folder() const { return folder_.path(); }
  std::string storePath() const { return (folder_ / "mr_pomaru412.sqlite").string(); }

  // Throws instead of returning null, so tests can dereference the result at once; the exception
  // fails the current test.
  std::unique_ptr<Store> openStore() {
    auto store = Store::open(storePath());
    if (!store) throw std::runtime_error("cannot open the test store");
    return store;
  }

  // Only is_album may be left unset (nullptr); every other text is always written, so an empty
  // addTime is a set, empty value. The row stays pending until a save.
  static std::shared_ptr<Row> insertPost(Store& store, std::int64_t id, const std::string& user,
                                         const std::string& categ, const std::string& account, const char* isAlbum,
                                         const std::string& addTime) {
    auto row = store.insert(postEntity());
    row->setInteger("id", id);
    row->setText("mr_user", user);
    row->setText("categ", categ);
    row->setText("account_id", account);
    if (isAlbum != nullptr) row->setText("is_album", isAlbum);
    row->setText("add_time", addTime);
    return row;
  }

  // Five posts of two users and two circles; post 9 and 35 have no is_album.
  static void seedPosts(Store& store) {
    insertPost(store, 8, "7", "class", "100", "1", "2020-01-03");
    insertPost(store, 9, "7", "school", "100", nullptr, "2020-01-02");
    insertPost(store, 10, "7", "class", "200", "1", "2020-01-05");
    insertPost(store, 30, "5", "class", "100", "1", "2020-01-04");
    insertPost(store, 35, "5", "school", "300", nullptr, "2020-01-01");
    ASSERT_TRUE(store.save());
  }

  // Keeps the order of the rows given, so tests can compare the order as well as the ids.
  static std::vector<std::int64_t> idsOf(const std::vector<std::shared_ptr<Row>>& rows) {
    std::vector<std::int64_t> ids;
    for (const auto& row : rows) ids.push_back(row->integer("id"));
    return ids;
  }

 private:
  // A member of the fixture, so each test's instance gets a fresh folder.
  test_support::TempFolder folder_{"kit-data"};
};

}  // namespace kit::test
