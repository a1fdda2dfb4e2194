/*
 * Tests the order in which AppPaths picks its home folder: an explicit setHome, then POMARU_HOME,
 * then XDG_DATA_HOME with pomaru appended, then HOME's .local/share/pomaru, with empty variables
 * skipped. It also checks that the standard folders lie under that home and exist only after
 * createFolders.
 */
#include "kit/foundation/AppPaths.h"

#include <gtest/gtest.h>

#include "tests/kit/foundation/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"

namespace kit {
namespace {

namespace fs = std::filesystem;

TEST(AppPathsTest, HomeComesFromTheOptionThenTheEnvironment) {
  // An empty chosen path means no option was given; std::nullopt leaves a variable unset, while ""
  // sets it empty.
  const struct {
    const char* name;
    fs::path chosen;
    std::optional<std::string> pomaruHome;
    std::optional<std::string> dataHome;
    fs::path expected;
  } cases[] = {
      {"--home wins", "/opt/chosen", "/env/home", "/xdg", "/opt/chosen"},
      {"POMARU_HOME", {}, "/env/home", "/xdg", "/env/home"},
      {"XDG_DATA_HOME", {}, std::nullopt, "/xdg", "/xdg/pomaru"},
      {"empty variables are ignored", {}, "", "", "/user/.local/share/pomaru"},
      {"the user's home", {}, std::nullopt, std::nullopt, "/user/.local/share/pomaru"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // HOME is fixed to /user, so the last fallback gives a known path.
    const test::ScopedEnvironment user("HOME", "/user");
    const test::ScopedEnvironment pomaru("POMARU_HOME", c.pomaruHome);
    const test::ScopedEnvironment data("XDG_DATA_HOME", c.dataHome);
    AppPaths::setHome(c.chosen);
    EXPECT_EQ(AppPaths::home(), c.expected);
  }
  // Clearing the chosen home keeps it from reaching later tests.
  AppPaths::setHome({});
}

TEST(AppPathsTest, FoldersLieUnderTheHomeAndAreCreatedOnRequest) {
  test_support::TempFolder folder;
  AppPaths::setHome(folder / "home");
  EXPECT_EQ(AppPaths::documents(), folder / "home" / "Documents");
  EXPECT_EQ(AppPaths::preferences(), folder / "home" / "Library" / "Preferences");
  EXPECT_EQ(AppPaths::caches(), folder / "home" / "Library" / "Caches");
  // Asking for a path does not create the folder.
  EXPECT_FALSE(fs::exists(AppPaths::documents()));

  EXPECT_TRUE(AppPaths::createFolders());
  for (const fs::path& created : {AppPaths::documents(), AppPaths::preferences(), AppPaths::caches()}) {
    EXPECT_TRUE(fs::is_directory(created)) << created;
  }
  AppPaths::setHome({});
}

}  // namespace
}  // namespace kit
