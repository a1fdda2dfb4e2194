/*
 * Tests Log, which while it lives sends both standard output and standard error into a file it
 * empties first. Also covers the log function's line format and logTime's millisecond local-time
 * stamps.
 */
#include "kit/foundation/Log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>

#include "kit/foundation/DateFormatter.h"
#include "kit/foundation/Files.h"
#include "tests/support/TempFolder.h"

namespace kit {
namespace {

std::string contentsOf(const std::filesystem::path& file) { return stringFromData(readFile(file).value_or(Data{})); }

TEST(LogTest, RedirectsBothStreamsIntoAnEmptiedFileUntilDestroyed) {
  test_support::TempFolder folder;
  const auto file = folder / "MrNSLog.txt";
  ASSERT_TRUE(writeFileAtomically(file, std::string_view("previous run\n")).ok());
  {
    Log redirect(file);
    ASSERT_TRUE(redirect.isRedirecting());
    std::printf("printf line\n");
    std::cout << "cout line" << std::endl;
    std::cerr << "cerr line\n";
    // log joins its arguments with no separators, and the line reaches the file after a closing
    // bracket.
    log("skip ringing & vibration ", 3, ", ", "later");
  }
  // This is written after the redirect ends, so it must go to the real standard output.
  std::cout << "after restore" << std::endl;

  const std::string text = contentsOf(file);
  EXPECT_EQ(text.find("previous run"), std::string::npos);
  for (const char* line : {"printf line\n", "cout line\n", "cerr line\n", "] skip ringing & vibration 3, later\n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line;
  }
  EXPECT_EQ(text.find("after restore"), std::string::npos);
}

TEST(LogTest, FileThatCannotBeOpenedLeavesTheStreamsAlone) {
  test_support::TempFolder folder;
  // The parent folder does not exist, so the file cannot be opened and the streams stay as they
  // are.
  Log redirect(folder / "missing-folder" / "MrNSLog.txt");
  EXPECT_FALSE(redirect.isRedirecting());
}

// The log writes times without a formatter; they read back as the same moment to the millisecond.
TEST(LogTest, LogTimeIsTheMomentInLocalTimeToTheMillisecond) {
  const DateFormatter localTime("yyyy-MM-dd HH:mm:ss.SSS");
  for (const Date moment : {0.0, 1765843200.0, 1765843200.5, 1765929599.999, 1798761599.001}) {
    const std::string text = logTime(moment);
    // 23 characters is the length of a yyyy-MM-dd HH:mm:ss.SSS stamp. Parsing it back must land
    // within a millisecond plus a small margin.
    ASSERT_EQ(text.size(), 23u) << text;
    EXPECT_NEAR(localTime.dateFromString(text).value(), moment, 0.0011) << text;
  }
}

}  // namespace
}  // namespace kit
