/*
 * Tests how Bundle locates its resources and what its info dictionary holds. An environment
 * variable, set and cleared through ScopedEnvironment, picks the resource folder. When it is
 * unset, resources come from a default folder that must hold config.json. The dictionary's
 * identity entries must match executableName and bundleIdentifier.
 */
#include "kit/foundation/Bundle.h"

#include <gtest/gtest.h>

#include "tests/kit/foundation/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"

namespace kit {
namespace {

TEST(BundleTest, ResourcesComeFromTheEnvironmentOrTheSourceTree) {
  test_support::TempFolder folder;
  {
    // The temporary folder is empty when it becomes the resource folder, so even config.json is
    // not found there.
    const test::ScopedEnvironment resources("POMARU_RESOURCES", folder.path().string());
    EXPECT_EQ(Bundle::resourcePath(), folder.path());
    EXPECT_TRUE(Bundle::pathForResource("config", "json").empty());
  }
  const test::ScopedEnvironment none("POMARU_RESOURCES", std::nullopt);
  EXPECT_EQ(Bundle::pathForResource("config", "json"), Bundle::resourcePath() / "config.json");
  EXPECT_TRUE(Bundle::pathForResource("no-such-resource", "png").empty());
}

TEST(BundleTest, InfoDictionaryCarriesTheIdentityAndVersions) {
  const Value info = Bundle::infoDictionary();
  EXPECT_EQ(info["CFBundleShortVersionString"], "1.0.0");
  EXPECT_EQ(info["CFBundleVersion"], "1");
  EXPECT_EQ(info["CFBundleExecutable"], Bundle::executableName());
  EXPECT_EQ(info["CFBundleIdentifier"], Bundle::bundleIdentifier());
}

}  // namespace
}  // namespace kit
