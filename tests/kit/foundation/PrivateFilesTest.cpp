#include "kit/foundation/PrivateFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "kit/foundation/AppPaths.h"
#include "kit/foundation/Log.h"
#include "tests/support/TempFolder.h"

namespace kit {
namespace {

namespace fs = std::filesystem;

fs::perms modeOf(const fs::path& path) { return fs::status(path).permissions() & fs::perms::all; }

// Every case runs under the usual umask, which would leave new files readable by all.
class PrivateFilesTest : public ::testing::Test {
 protected:
  void SetUp() override { previous_ = ::umask(022); }
  void TearDown() override { ::umask(previous_); }

  test_support::TempFolder folder_;

 private:
  mode_t previous_ = 0;
};

TEST_F(PrivateFilesTest, FoldersAndFilesAreMadeOrTightenedForTheOwnerAlone) {
  const fs::path nested = folder_ / "a" / "b";
  ASSERT_TRUE(makePrivateFolder(nested).ok());
  EXPECT_EQ(modeOf(folder_ / "a"), fs::perms::owner_all);
  EXPECT_EQ(modeOf(nested), fs::perms::owner_all);

  fs::create_directories(folder_ / "open");
  fs::permissions(folder_ / "open", fs::perms::all);
  ASSERT_TRUE(makePrivateFolder(folder_ / "open").ok());
  EXPECT_EQ(modeOf(folder_ / "open"), fs::perms::owner_all);

  ASSERT_TRUE(makePrivateFile(nested / "new").ok());
  EXPECT_EQ(modeOf(nested / "new"), fs::perms::owner_read | fs::perms::owner_write);
  fs::permissions(nested / "new", fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
  ASSERT_TRUE(makePrivateFile(nested / "new").ok());
  EXPECT_EQ(modeOf(nested / "new"), fs::perms::owner_read | fs::perms::owner_write);

  // A link is not followed to a file elsewhere.
  fs::create_symlink(nested / "new", folder_ / "link");
  EXPECT_FALSE(makePrivateFile(folder_ / "link").ok());
  // A file where a folder should be is an error, not a success.
  EXPECT_FALSE(makePrivateFolder(nested / "new").ok());
}

TEST_F(PrivateFilesTest, TheApplicationsHomeFoldersAndLogAreTheOwnersAlone) {
  AppPaths::setHome(folder_ / "home");
  ASSERT_TRUE(AppPaths::createFolders());
  for (const fs::path& made :
       {AppPaths::home(), AppPaths::documents(), AppPaths::library(), AppPaths::preferences(), AppPaths::caches()}) {
    EXPECT_EQ(modeOf(made), fs::perms::owner_all) << made;
  }
  const fs::path logFile = AppPaths::documents() / "MrNSLog.txt";
  { const Log log(logFile); }
  EXPECT_EQ(modeOf(logFile), fs::perms::owner_read | fs::perms::owner_write);
  AppPaths::setHome({});
}

}  // namespace
}  // namespace kit
