/*
 * Covers Keychain, which keeps secrets keyed by service and account in a JSON file: storing,
 * replacing and removing items, owner-only permissions, setting a damaged file aside, and where
 * the file lies by default. The fixture opens a keychain on a file in a temporary folder. The
 * later tests use the standard keychain and default path, steered by environment variables and
 * AppPaths::setHome.
 */
#include "kit/foundation/Keychain.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "kit/foundation/AppPaths.h"
#include "kit/foundation/UserDefaults.h"
#include "tests/kit/foundation/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"

namespace kit {
namespace {

namespace fs = std::filesystem;

class KeychainTest : public ::testing::Test {
 protected:
  test_support::TempFolder folder;
  Keychain keychain{folder / "keychain.json"};
};

TEST_F(KeychainTest, StoresReplacesAndRemovesItemsByServiceAndAccount) {
  EXPECT_EQ(keychain.passwordString("PmrUUID", ""), std::nullopt);

  EXPECT_TRUE(keychain.setPassword("PmrUUID", "", "FIRST"));
  EXPECT_TRUE(keychain.setPassword("PmrUUID", "", "SECOND"));
  // The same service with another account is a separate item.
  EXPECT_TRUE(keychain.setPassword("PmrUUID", "other", "THIRD"));
  const Data binary{0x00, 0xff, 0x10};
  EXPECT_TRUE(keychain.setPassword("bytes", "a", binary));

  // A second object on the same file sees everything the first stored.
  Keychain reopened(folder / "keychain.json");
  EXPECT_EQ(reopened.passwordString("PmrUUID", ""), "SECOND");
  EXPECT_EQ(reopened.passwordString("PmrUUID", "other"), "THIRD");
  EXPECT_EQ(reopened.password("bytes", "a"), binary);

  EXPECT_TRUE(reopened.remove("PmrUUID", ""));
  EXPECT_TRUE(reopened.remove("PmrUUID", ""));  // already gone is fine
  // The first object sees the removal made through the second, so its reads reflect the file as it
  // is now.
  EXPECT_EQ(keychain.passwordString("PmrUUID", ""), std::nullopt);
  EXPECT_EQ(keychain.passwordString("PmrUUID", "other"), "THIRD");
}

TEST_F(KeychainTest, EmptySecretIsStoredAsEmptyNotMissing) {
  EXPECT_TRUE(keychain.setPassword("PmrUUID", "", ""));
  EXPECT_EQ(keychain.passwordString("PmrUUID", ""), "");
}

TEST_F(KeychainTest, FileIsReadableByTheOwnerOnly) {
  ASSERT_TRUE(keychain.setPassword("svc", "acct", "secret"));
  // Only the owner's read and write bits may be set, which is mode 0600.
  EXPECT_EQ(fs::status(keychain.file()).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(KeychainTest, DamagedFileIsKeptAsideBeforeANewItemIsStored) {
  // A file that is not valid JSON reads as holding nothing.
  std::ofstream(keychain.file()) << "{broken";
  EXPECT_EQ(keychain.passwordString("PmrUUID", ""), std::nullopt);
  EXPECT_TRUE(fs::exists(keychain.file()));  // reading changes nothing

  EXPECT_TRUE(keychain.setPassword("PmrUUID", "", "NEW"));
  EXPECT_EQ(keychain.passwordString("PmrUUID", ""), "NEW");
  int asideCount = 0;
  for (const auto& entry : fs::directory_iterator(folder.path())) {
    // Each set-aside copy takes the file name plus a .corrupt- suffix.
    asideCount += entry.path().filename().string().starts_with("keychain.json.corrupt-");
  }
  EXPECT_EQ(asideCount, 1);
}

TEST_F(KeychainTest, ItemsSurviveRemovingTheHomeFolder) {
  // The keychain file is placed in a config folder apart from the home folder, which is removed
  // below.
  const test::ScopedEnvironment chosenFile("POMARU_KEYCHAIN", (folder / "config" / "keychain.json").string());
  AppPaths::setHome(folder / "home");
  UserDefaults::standard().set("APPUUID_P", "ID");
  ASSERT_TRUE(Keychain::standard().setPassword("PmrUUID", "", "ID"));

  fs::remove_all(folder / "home");
  EXPECT_EQ(Keychain::standard().passwordString("PmrUUID", ""), "ID");
  // An empty path restores the default home for later tests.
  AppPaths::setHome({});
}

TEST(KeychainLocationTest, DefaultFileLiesOutsideTheDefaultHomeFolder) {
  test_support::TempFolder folder;
  const test::ScopedEnvironment noChosenFile("POMARU_KEYCHAIN", std::nullopt);
  const test::ScopedEnvironment noChosenHome("POMARU_HOME", std::nullopt);
  const struct {
    const char* name;
    std::optional<std::string> dataHome;
    std::optional<std::string> configHome;
    fs::path expected;
  } cases[] = {
      {"XDG folders", (folder / "data").string(), (folder / "config").string(),
       folder / "config" / "pomaru" / "keychain.json"},
      {"user's home", std::nullopt, std::nullopt, folder / "user" / ".config" / "pomaru" / "keychain.json"},
  };
  // With XDG_CONFIG_HOME set, the file goes under it; with neither XDG folder set, it goes under
  // .config in HOME.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const test::ScopedEnvironment user("HOME", (folder / "user").string());
    const test::ScopedEnvironment data("XDG_DATA_HOME", c.dataHome);
    const test::ScopedEnvironment config("XDG_CONFIG_HOME", c.configHome);
    EXPECT_EQ(Keychain::defaultFile(), c.expected);
    // The path relative to the home folder is either empty or starts with .., so the keychain file
    // is not inside it.
    const auto relative = Keychain::defaultFile().lexically_relative(AppPaths::home());
    EXPECT_TRUE(relative.empty() || *relative.begin() == "..");
  }
}

}  // namespace
}  // namespace kit
