#include "kit/foundation/UserDefaults.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "kit/foundation/AppPaths.h"
#include "kit/foundation/Files.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempFolder.h"

namespace kit {
namespace {

namespace fs = std::filesystem;

class UserDefaultsTest : public ::testing::Test {
 protected:
  fs::path file() const { return folder / "prefs.json"; }
  std::vector<fs::path> filesInFolder() const {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder.path())) files.push_back(entry.path().filename());
    std::sort(files.begin(), files.end());
    return files;
  }

  test_support::TempFolder folder;
};

TEST_F(UserDefaultsTest, ValuesSurviveARestart) {
  const Value login{{"name", "13800000000"}, {"pwd", "e10adc3949ba59abbe56e057f20f883e"}};
  {
    UserDefaults defaults(file());
    defaults.set("loginInfo", login);
    defaults.set("LoadingV4", "1");
    defaults.set("count", 3);
    defaults.set("gone", true);
    defaults.remove("gone");
  }
  UserDefaults reopened(file());
  EXPECT_EQ(reopened.object("loginInfo"), login);
  EXPECT_EQ(reopened.object("LoadingV4"), "1");
  EXPECT_EQ(reopened.object("count"), 3);
  EXPECT_TRUE(reopened.object("gone").is_null());
  EXPECT_TRUE(reopened.object("never set").is_null());
}

TEST_F(UserDefaultsTest, SettingNullRemovesTheKey) {
  UserDefaults defaults(file());
  defaults.set("mUserToken", "abc");
  defaults.set("mUserToken", nullptr);
  EXPECT_FALSE(defaults.dictionaryRepresentation().contains("mUserToken"));
  EXPECT_FALSE(UserDefaults(file()).dictionaryRepresentation().contains("mUserToken"));
}

TEST_F(UserDefaultsTest, FileIsReadableByTheOwnerOnly) {
  UserDefaults defaults(file());
  defaults.set("k", "v");
  EXPECT_EQ(fs::status(file()).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(UserDefaultsTest, FailedWriteKeepsThePreviousFileAndTheValueInMemory) {
  UserDefaults defaults(file());
  defaults.set("kept", "old");
  {
    // A file size limit makes the writes fail, whoever runs the test.
    const test_support::FileSizeLimit limit(4);
    defaults.set("kept", "new");
    EXPECT_EQ(defaults.object("kept"), "new");
    EXPECT_FALSE(defaults.synchronize());
  }
  EXPECT_EQ(UserDefaults(file()).object("kept"), "old");

  EXPECT_TRUE(defaults.synchronize());
  EXPECT_EQ(UserDefaults(file()).object("kept"), "new");
}

TEST_F(UserDefaultsTest, DamagedFileIsMovedAsideAndTheDefaultsStartEmpty) {
  const struct {
    const char* name;
    std::string contents;
  } cases[] = {
      {"not JSON", "{\"mUserInfo\": {\"id\": "},
      {"not a dictionary", "[1, 2, 3]"},
      {"binary", std::string("\x00\xff\x10", 3)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::TempFolder local;
    const fs::path damaged = local / "prefs.json";
    std::ofstream(damaged, std::ios::binary) << c.contents;

    UserDefaults defaults(damaged);
    EXPECT_TRUE(defaults.dictionaryRepresentation().empty());

    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(local.path())) aside.push_back(entry.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_NE(aside[0].filename().string().find("prefs.json.corrupt-"), std::string::npos);
    EXPECT_EQ(stringFromData(*readFile(aside[0])), c.contents);

    defaults.set("fresh", 1);
    EXPECT_EQ(UserDefaults(damaged).object("fresh"), 1);
  }
}

TEST_F(UserDefaultsTest, TextThatIsNotUtf8IsStoredWithoutLosingTheFile) {
  UserDefaults defaults(file());
  defaults.set("good", "kept");
  defaults.set("bad", std::string("a\xff", 2));
  EXPECT_TRUE(defaults.synchronize());
  UserDefaults reopened(file());
  EXPECT_EQ(reopened.object("good"), "kept");
  EXPECT_EQ(reopened.object("bad"), "a\xEF\xBF\xBD");
}

TEST_F(UserDefaultsTest, StandardFollowsTheHomeFolder) {
  AppPaths::setHome(folder / "first");
  UserDefaults& standard = UserDefaults::standard();
  standard.set("APPUUID_P", "A");
  EXPECT_EQ(standard.file().parent_path(), folder / "first" / "Library" / "Preferences");

  AppPaths::setHome(folder / "second");
  EXPECT_EQ(&UserDefaults::standard(), &standard);
  EXPECT_TRUE(UserDefaults::standard().object("APPUUID_P").is_null());

  AppPaths::setHome(folder / "first");
  EXPECT_EQ(UserDefaults::standard().object("APPUUID_P"), "A");
  AppPaths::setHome({});
}

}  // namespace
}  // namespace kit
