/*
 * Checks the command line and the settings reader. LaunchOptions::parse takes --config, --data and
 * --port with values, plus a bare --demo-messages flag anywhere. It refuses missing, out-of-range
 * or unknown arguments with a non-empty description. SchoolSettings::fromValue takes the port and
 * path prefixes from the configured URLs, fills defaults, and names any missing required key in
 * its error.
 */
#include <gtest/gtest.h>

#include "server/LaunchOptions.h"
#include "server/SchoolSettings.h"

namespace {

TEST(LaunchOptionsTest, ReadsTheCommandLine) {
  // Port 0 is accepted.
  const auto options = school::LaunchOptions::parse({"--config", "c.json", "--data", "d", "--port", "0"});
  ASSERT_TRUE(options.ok()) << options.error();
  EXPECT_EQ(options->configFile, "c.json");
  EXPECT_EQ(options->dataFolder, "d");
  EXPECT_EQ(options->port, 0);

  // Refused: --data missing, port 65536 past the 16-bit range, "8x" with a trailing letter, the
  // unknown --verbose, and --data with no value.
  const std::vector<std::vector<std::string>> refused = {{"--config", "c.json"},
                                                         {"--config", "c", "--data", "d", "--port", "65536"},
                                                         {"--config", "c", "--data", "d", "--port", "8x"},
                                                         {"--config", "c", "--data", "d", "--verbose", "1"},
                                                         {"--config", "c", "--data"}};
  for (const auto& arguments : refused) {
    const auto parsed = school::LaunchOptions::parse(arguments);
    ASSERT_FALSE(parsed.ok()) << arguments.back();
    EXPECT_FALSE(parsed.error().description.empty());
  }
}

TEST(LaunchOptionsTest, TheDemoMessagesAreAFlagAnywhereOnTheLine) {
  const std::vector<std::vector<std::string>> lines = {{"--demo-messages", "--config", "c", "--data", "d"},
                                                       {"--config", "c", "--demo-messages", "--data", "d"},
                                                       {"--config", "c", "--data", "d", "--demo-messages"}};
  for (const auto& arguments : lines) {
    const auto options = school::LaunchOptions::parse(arguments);
    ASSERT_TRUE(options.ok()) << options.error();
    EXPECT_TRUE(options->demoMessages);
    EXPECT_EQ(options->configFile, "c");
    EXPECT_EQ(options->dataFolder, "d");
  }
  // Without the flag, demoMessages is false.
  EXPECT_FALSE(school::LaunchOptions::parse({"--config", "c", "--data", "d"})->demoMessages);
}

TEST(LaunchOptionsTest, SettingsComeFromTheApplicationsConfig) {
  const kit::Value config = {{"api_base_url", "http://127.0.0.1:8020"},
                             {"image_base_url", "http://127.0.0.1:8020/img/"},
                             {"request_salt", "r"},
                             {"account_salt", "a"},
                             {"password_salt", "p"},
                             {"object_store", {{"endpoint", "http://127.0.0.1:8020/oss"}, {"bucket", "b"}}},
                             {"server", {{"token_lifetime_seconds", 60}, {"upload_limit_bytes", 1024}}}};
  const auto settings = school::SchoolSettings::fromValue(config);
  ASSERT_TRUE(settings.ok()) << settings.error();
  // The port comes from api_base_url. imagePrefix and objectStorePrefix are the paths of
  // image_base_url and the object store endpoint.
  EXPECT_EQ(settings->defaultPort, 8020);
  EXPECT_EQ(settings->imagePrefix, "/img/");
  EXPECT_EQ(settings->objectStorePrefix, "/oss");
  EXPECT_EQ(settings->tokenLifetimeSeconds, 60);
  // The config gives no SMS lifetime, so 600 is the default.
  EXPECT_EQ(settings->smsCodeLifetimeSeconds, 600);
  EXPECT_EQ(settings->uploadLimitBytes, 1024u);

  kit::Value withoutSalt = config;
  withoutSalt.erase("account_salt");
  const auto refused = school::SchoolSettings::fromValue(withoutSalt);
  ASSERT_FALSE(refused.ok());
  // The error names the missing key.
  EXPECT_NE(refused.error().description.find("account_salt"), std::string::npos);
}

}  // namespace
