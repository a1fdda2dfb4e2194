/*
 * Probes the file helpers. writeFileAtomically replaces a file whole or not at all and leaves no
 * temporary file. readFileOrError reports the POSIX reason a read failed. moveAside keeps each
 * damaged copy under its own name. folderSize sums every file below a folder. Counting a folder's
 * entries after writing is how these tests see that no temporary file was left.
 */
#include "kit/foundation/Files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <fstream>
#include <thread>
#include <vector>

#include "kit/foundation/PosixError.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempFolder.h"

namespace kit {
namespace {

namespace fs = std::filesystem;

TEST(FilesTest, AtomicWriteCreatesFoldersReplacesAndLeavesNoTemporaryFile) {
  test_support::TempFolder folder;
  const fs::path file = folder / "Documents/sub/mAdvertData";
  ASSERT_TRUE(writeFileAtomically(file, std::string_view("first")).ok());
  ASSERT_TRUE(writeFileAtomically(file, dataFromString("second")).ok());
  EXPECT_EQ(readFile(file), dataFromString("second"));
  // One entry means the folders were created and only the final file remains.
  EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1);
}

TEST(FilesTest, FailedAtomicWriteLeavesThePreviousContents) {
  test_support::TempFolder folder;
  const fs::path file = folder / "homeItems.plist";
  ASSERT_TRUE(writeFileAtomically(file, std::string_view("previous")).ok());
  {
    // The new contents stop half-way: the disk is full, as far as this write can tell.
    const test_support::FileSizeLimit limit(4);
    const auto written = writeFileAtomically(file, std::string_view("next, and longer"));
    ASSERT_FALSE(written.ok());
    EXPECT_TRUE(isPosixError(written.error(), std::errc::file_too_large)) << written.error();
  }
  // The previous contents survive because the partial write never replaced the file.
  EXPECT_EQ(readFile(file), dataFromString("previous"));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1)
      << "the half-written temporary file is removed";
}

TEST(FilesTest, ConcurrentWritersOfOneFileEachLeaveTheirWholeContents) {
  test_support::TempFolder folder;
  const fs::path file = folder / "prefs.json";
  constexpr int kWriters = 4;
  constexpr int kWritesEach = 20;
  // Large enough that a write takes several system calls, each writer's bytes its own.
  std::vector<Data> contents;
  // Each writer's contents are 256 KiB of one repeated letter, so any mix of two writers matches
  // none of them.
  for (int writer = 0; writer < kWriters; ++writer) contents.emplace_back(256 * 1024, std::uint8_t('a' + writer));
  ASSERT_TRUE(writeFileAtomically(file, contents[0]).ok());

  std::atomic<int> writersLeft{kWriters};
  std::atomic<int> failedWrites{0};
  std::vector<std::thread> writers;
  for (int writer = 0; writer < kWriters; ++writer) {
    writers.emplace_back([&, writer] {
      for (int i = 0; i < kWritesEach; ++i) {
        if (!writeFileAtomically(file, contents[writer]).ok()) ++failedWrites;
      }
      --writersLeft;
    });
  }
  int reads = 0;
  int tornReads = 0;
  // The main thread keeps reading while writers run; a read that fails, or equals no writer's
  // whole contents, counts as torn.
  while (writersLeft > 0) {
    const auto read = readFile(file);
    ++reads;
    if (!read || std::find(contents.begin(), contents.end(), *read) == contents.end()) ++tornReads;
  }
  for (auto& writer : writers) writer.join();

  EXPECT_EQ(failedWrites, 0);
  EXPECT_EQ(tornReads, 0) << "of " << reads << " reads";
  // The final file holds one writer's contents in full.
  EXPECT_NE(std::find(contents.begin(), contents.end(), readFile(file)), contents.end());
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

TEST(FilesTest, ReadingAMissingFileOrAFolderGivesNothingWithTheReason) {
  test_support::TempFolder folder;
  // A missing file and a folder both fail, with errors that tell no_such_file_or_directory from
  // is_a_directory.
  const auto missing = readFileOrError(folder / "missing");
  ASSERT_FALSE(missing.ok());
  EXPECT_TRUE(isPosixError(missing.error(), std::errc::no_such_file_or_directory)) << missing.error();
  const auto folderRead = readFileOrError(folder.path());
  ASSERT_FALSE(folderRead.ok());
  EXPECT_TRUE(isPosixError(folderRead.error(), std::errc::is_a_directory)) << folderRead.error();
}

TEST(FilesTest, MoveAsideKeepsEachDamagedCopy) {
  test_support::TempFolder folder;
  const fs::path file = folder / "prefs.json";
  std::vector<fs::path> aside;
  for (const char* contents : {"one", "two"}) {
    // The file is recreated under the same name each round, so the two moves must pick different
    // aside names.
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
  ASSERT_TRUE(writeFileAtomically(folder / "a", std::string_view("12345")).ok());
  ASSERT_TRUE(writeFileAtomically(folder / "deep/er/b", std::string_view("123")).ok());
  // 5 bytes in the top file plus 3 in a nested one give 8; a missing folder counts as 0.
  EXPECT_EQ(folderSize(folder.path()), 8u);
  EXPECT_EQ(folderSize(folder / "missing"), 0u);
}

}  // namespace
}  // namespace kit
