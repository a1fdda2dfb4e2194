#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "kit/data/Database.h"
#include "server/SchoolSubsystems.h"
#include "server/store/SchoolDatabase.h"
#include "tests/support/TempFolder.h"

namespace school {

// A school database in a folder of its own, for the books' tests, that can be made to refuse an
// operation on a table as a full disk would, from a connection of its own.
class RefusingDatabase : public ::testing::Test {
 protected:
  explicit RefusingDatabase(const std::string& folderName) : folder(folderName), database(openIn(folder)) {}

  void refuse(const std::string& operation, const std::string& table) {
    execute("CREATE TRIGGER refusal BEFORE " + operation + " ON \"" + table +
            "\" BEGIN SELECT RAISE(ABORT, 'refused'); END");
  }
  void allow() { execute("DROP TRIGGER refusal"); }

  test_support::TempFolder folder;
  std::unique_ptr<SchoolDatabase> database;

 private:
  static std::unique_ptr<SchoolDatabase> openIn(const test_support::TempFolder& folder) {
    auto opened = SchoolDatabase::open(folder / "school.sqlite", schoolSchema());
    if (!opened) throw std::runtime_error(opened.error().description);
    return std::move(opened).value();
  }

  void execute(const std::string& sql) {
    auto connection = kit::Database::open((folder / "school.sqlite").string());
    ASSERT_TRUE(connection);
    ASSERT_TRUE((*connection)->execute(sql)) << (*connection)->errorMessage();
  }
};

}  // namespace school
