#include <gtest/gtest.h>

#include "server/LaunchOptions.h"
#include "server/SchoolSettings.h"

namespace {

TEST(LaunchOptionsTest, ReadsTheCommandLine) {
  std::string error;
  const auto options = school::LaunchOptions::parse({"--config", "c.json", "--data", "d", "--port", "0"}, error);
  ASSERT_TRUE(options.has_value()) << error;
  EXPECT_EQ(options->configFile, "c.json");
  EXPECT_EQ(options->dataFolder, "d");
  EXPECT_EQ(options->port, 0);

  const std::vector<std::vector<std::string>> refused = {
      {"--config", "c.json"}, {"--config", "c", "--data", "d", "--port", "65536"},
      {"--config", "c", "--data", "d", "--port", "8x"}, {"--config", "c", "--data", "d", "--verbose", "1"},
      {"--config", "c", "--data"}};
  for (const auto& arguments : refused) {
    EXPECT_FALSE(school::LaunchOptions::parse(arguments, error).has_value()) << arguments.back();
    EXPECT_FALSE(error.empty());
  }
}

TEST(LaunchOptionsTest, SettingsComeFromTheApplicationsConfig) {
  const kit::Value config = {
      {"api_base_url", "http://127.0.0.1:8020"},
      {"image_base_url", "http://127.0.0.1:8020/img/"},
      {"request_salt", "r"},
      {"account_salt", "a"},
      {"password_salt", "p"},
      {"object_store",
       {{"endpoint", "http://127.0.0.1:8020/oss"}, {"bucket", "b"}, {"access_key_id", "k"}, {"access_key_secret", "s"}}},
      {"server", {{"token_lifetime_seconds", 60}, {"upload_limit_bytes", 1024}}}};
  std::string error;
  const auto settings = school::SchoolSettings::fromValue(config, error);
  ASSERT_TRUE(settings.has_value()) << error;
  EXPECT_EQ(settings->defaultPort, 8020);
  EXPECT_EQ(settings->imagePrefix, "/img/");
  EXPECT_EQ(settings->objectStorePrefix, "/oss");
  EXPECT_EQ(settings->tokenLifetimeSeconds, 60);
  EXPECT_EQ(settings->smsCodeLifetimeSeconds, 600);
  EXPECT_EQ(settings->uploadLimitBytes, 1024u);

  kit::Value withoutSalt = config;
  withoutSalt.erase("account_salt");
  EXPECT_FALSE(school::SchoolSettings::fromValue(withoutSalt, error).has_value());
  EXPECT_NE(error.find("account_salt"), std::string::npos);
}

}  // namespace
