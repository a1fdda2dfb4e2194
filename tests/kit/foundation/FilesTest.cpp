#include "kit/foundation/Files.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/TempFolder.h"

namespace kit {
namespace {

namespace fs = std::filesystem;

TEST(FilesTest, AtomicWriteCreatesFoldersReplacesAndLeavesNoTemporaryFile) {
  test_support::TempFolder folder;
  const fs::path file = folder / "Documents/sub/mAdvertData";
  ASSERT_FALSE(writeFileAtomically(file, std::string_view("first")));
  ASSERT_FALSE(writeFileAtomically(file, dataFromString("second")));
  EXPECT_EQ(readFile(file), dataFromString("second"));
  EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1);
}

TEST(FilesTest, FailedAtomicWriteLeavesThePreviousContents) {
  test_support::TempFolder folder;
  const fs::path file = folder / "homeItems.plist";
  ASSERT_FALSE(writeFileAtomically(file, std::string_view("previous")));
  fs::create_directory(folder / "homeItems.plist.tmp");

  EXPECT_TRUE(writeFileAtomically(file, std::string_view("next")));
  EXPECT_EQ(readFile(file), dataFromString("previous"));
}

TEST(FilesTest, ReadingAMissingFileOrAFolderGivesNothingWithTheReason) {
  test_support::TempFolder folder;
  std::error_code error;
  EXPECT_EQ(readFile(folder / "missing", error), std::nullopt);
  EXPECT_EQ(error, std::errc::no_such_file_or_directory);
  EXPECT_EQ(readFile(folder.path(), error), std::nullopt);
  EXPECT_EQ(error, std::errc::is_a_directory);
}

TEST(FilesTest, MoveAsideKeepsEachDamagedCopy) {
  test_support::TempFolder folder;
  const fs::path file = folder / "prefs.json";
  std::vector<fs::path> aside;
  for (const char* contents : {"one", "two"}) {
    std::ofstream(file) << contents;
    const auto moved = moveAside(file);
    ASSERT_TRUE(moved);
    aside.push_back(*moved);
  }
  EXPECT_FALSE(fs::exists(file));
  EXPECT_NE(aside[0], aside[1]);
  EXPECT_EQ(readFile(aside[0]), dataFromString("one"));
  EXPECT_EQ(readFile(aside[1]), dataFromString("two"));
}

TEST(FilesTest, FolderSizeCountsEveryFileBelow) {
  test_support::TempFolder folder;
  writeFileAtomically(folder / "a", std::string_view("12345"));
  writeFileAtomically(folder / "deep/er/b", std::string_view("123"));
  EXPECT_EQ(folderSize(folder.path()), 8u);
  EXPECT_EQ(folderSize(folder / "missing"), 0u);
}

}  // namespace
}  // namespace kit
