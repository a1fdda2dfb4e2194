#include <gtest/gtest.h>

#include <fstream>

#include "core/context/LaunchOptions.h"
#include "core/context/Settings.h"

namespace {

kit::Value validDocument() {
  return {{"api_base_url", "https://api.example.test"},
          {"image_base_url", "https://img.example.test/"},
          {"request_salt", "r"},
          {"account_salt", "a"},
          {"password_salt", "p"},
          {"object_store", {{"endpoint", "https://oss.example.test"}, {"bucket", "b"}}},
          {"messaging", {{"app_key", "org#app"}}}};
}

TEST(Settings, TheShippedFileLoads) {
  const auto settings = Settings::load(Settings::defaultPath());
  ASSERT_TRUE(settings) << settings.error();
  EXPECT_EQ(settings->apiBaseUrl().back() == '/', false);
  EXPECT_EQ(settings->imageBaseUrl().back(), '/');
  EXPECT_EQ(settings->requestSalt().size(), 58u);
  EXPECT_EQ(settings->accountSalt().size(), 54u);
  EXPECT_EQ(settings->passwordSalt().size(), 12u);
  EXPECT_FALSE(settings->objectStore().bucket.empty());
  EXPECT_FALSE(settings->messaging().appKey.empty());
  EXPECT_EQ(settings->messaging().pushCertificate, "pmr_production");
  EXPECT_FALSE(settings->cameraCloud().appKey.empty());
  EXPECT_FALSE(settings->sharing().wechatAppId.empty());
}

TEST(Settings, ReadsTypedSections) {
  const auto settings = Settings::fromValue(validDocument());
  ASSERT_TRUE(settings) << settings.error();
  EXPECT_EQ(settings->apiBaseUrl(), "https://api.example.test");
  EXPECT_EQ(settings->objectStore().endpoint, "https://oss.example.test");
  EXPECT_EQ(settings->messaging().appKey, "org#app");
  EXPECT_EQ(settings->document()["object_store"]["bucket"], "b");
}

TEST(Settings, RefusesBadDocumentsWithAClearMessage) {
  const struct {
    const char* key;
    kit::Value value;  // null removes the key
    const char* message;
  } cases[] = {
      {"api_base_url", nullptr, "setting \"api_base_url\" is missing or empty"},
      {"api_base_url", "http://host/", "setting \"api_base_url\" must not end with \"/\""},
      {"api_base_url", "ftp://host", "setting \"api_base_url\" must begin with http:// or https://"},
      {"image_base_url", "http://img", "setting \"image_base_url\" must end with \"/\""},
      {"request_salt", 12, "setting \"request_salt\" must be a text"},
      {"password_salt", "", "setting \"password_salt\" is missing or empty"},
      {"object_store", "x", "setting \"object_store\" must be an object"},
      {"messaging", {{"app_key", 1}}, "setting \"messaging.app_key\" must be a text"},
  };
  for (const auto& c : cases) {
    kit::Value document = validDocument();
    if (c.value.is_null()) {
      document.erase(c.key);
    } else {
      document[c.key] = c.value;
    }
    const auto settings = Settings::fromValue(document);
    ASSERT_FALSE(settings) << c.message;
    EXPECT_EQ(settings.error().description, c.message);
  }
}

TEST(Settings, UnreadableFilesAreNamed) {
  const auto missing = Settings::load("/nonexistent/config.json");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().description, "cannot read settings file /nonexistent/config.json");

  const std::string path = testing::TempDir() + "broken-config.json";
  std::ofstream(path) << "{ not json";
  const auto broken = Settings::load(path);
  ASSERT_FALSE(broken);
  EXPECT_EQ(broken.error().description, "settings file " + path + " is not valid JSON");
}

TEST(LaunchOptions, ConfigAndHomeArguments) {
  auto options = LaunchOptions::parse(std::vector<std::string>{});
  ASSERT_TRUE(options);
  EXPECT_EQ(options->configPath(), Settings::defaultPath());
  EXPECT_FALSE(options->homeDirectory());

  options = LaunchOptions::parse({"--headless", "--config", "/etc/p.json", "--home", "/tmp/h", "x"});
  ASSERT_TRUE(options);
  EXPECT_EQ(options->configPath(), "/etc/p.json");
  EXPECT_EQ(options->homeDirectory(), "/tmp/h");
  EXPECT_EQ(options->otherArguments(), (std::vector<std::string>{"--headless", "x"}));

  const auto withoutFile = LaunchOptions::parse({"--config"});
  ASSERT_FALSE(withoutFile);
  EXPECT_EQ(withoutFile.error().description, "--config needs a settings file");
  const auto withoutFolder = LaunchOptions::parse({"--home", ""});
  ASSERT_FALSE(withoutFolder);
  EXPECT_EQ(withoutFolder.error().description, "--home needs a folder");
}

}  // namespace
