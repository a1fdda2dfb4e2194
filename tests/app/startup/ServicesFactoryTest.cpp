/*
 * Checks how ServicesFactory chooses between networked and in-process clients from the settings. A
 * messaging section with a non-empty relay_url gives the relay client, and an object_store section
 * with a non-empty endpoint gives the HTTP store; without them the in-process messaging and the
 * folder store are made. A camera_cloud url picks the network cloud in the same way. Each case
 * also checks the services that are always made and which credentials the image loader uses.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/ServicesFactory.h"
#include "core/context/Settings.h"
#include "kit/foundation/AppPaths.h"
#include "kit/foundation/RunLoop.h"
#include "services/cameracloud/InProcessCameraCloud.h"
#include "services/cameracloud/NetworkCameraCloud.h"
#include "services/imageloader/CachingImageLoader.h"
#include "services/messaging/InProcessMessaging.h"
#include "services/messaging/RelayMessaging.h"
#include "services/objectstore/FolderObjectStore.h"
#include "services/objectstore/HttpObjectStore.h"
#include "tests/support/TestHome.h"

namespace {

class ServicesFactoryTest : public testing::Test {
 protected:
  // Resets the main run loop after each test, so that work scheduled by the clients built here
  // doesn't run in the next test.
  void TearDown() override { kit::RunLoop::main().reset(); }

  test_support::TestHome testHome_{"services-factory-test"};
};

// Builds a settings document with the base URLs and salts always filled in, then adds the case's
// sections to it.
kit::Value settingsDocument(const kit::Value& sections) {
  kit::Value document = {{"api_base_url", "http://127.0.0.1:9"},
                         {"image_base_url", "http://127.0.0.1:9/img/"},
                         {"request_salt", "r"},
                         {"account_salt", "a"},
                         {"password_salt", "p"}};
  document.update(sections);
  return document;
}

TEST_F(ServicesFactoryTest, SettingsThatNameAServiceGetItsNetworkedClient) {
  const kit::Value relay = {{"app_key", "k"}, {"relay_url", "http://127.0.0.1:9/im"}};
  const kit::Value store = {{"endpoint", "http://127.0.0.1:9/oss"}};
  struct Case {
    const char* name;
    kit::Value sections;
    bool relayMessaging;
    bool httpObjectStore;
  };
  // A section counts only when its key is present and non-empty: a missing key and an empty string
  // both fall back to the in-process messaging and the folder store.
  const Case cases[] = {
      {"neither section", kit::Value::object(), false, false},
      {"sections without the keys",
       {{"messaging", {{"app_key", "k"}}}, {"object_store", {{"bucket", "b"}}}},
       false,
       false},
      {"empty keys", {{"messaging", {{"relay_url", ""}}}, {"object_store", {{"endpoint", ""}}}}, false, false},
      {"relay only", {{"messaging", relay}}, true, false},
      {"object store only", {{"object_store", store}}, false, true},
      {"both", {{"messaging", relay}, {"object_store", store}}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto settings = Settings::fromValue(settingsDocument(c.sections));
    // A document that fails to parse stops the case and reports the parser's error.
    ASSERT_TRUE(settings) << settings.error();

    const services::Services made = ServicesFactory::fromSettings(*settings);

    if (c.relayMessaging) {
      EXPECT_NE(dynamic_cast<services::RelayMessaging*>(made.messaging.get()), nullptr);
    } else {
      EXPECT_NE(dynamic_cast<services::InProcessMessaging*>(made.messaging.get()), nullptr);
    }
    if (c.httpObjectStore) {
      EXPECT_NE(dynamic_cast<services::HttpObjectStore*>(made.objectStore.get()), nullptr);
    } else {
      EXPECT_NE(dynamic_cast<services::FolderObjectStore*>(made.objectStore.get()), nullptr);
    }
    // The image loader is always the caching one, and its credentials must be the messaging client
    // itself, reached through its RequestCredentials side.
    const auto* imageLoader = dynamic_cast<services::CachingImageLoader*>(made.imageLoader.get());
    ASSERT_NE(imageLoader, nullptr);
    // Pictures of the chats load wherever they show with the login's session.
    EXPECT_EQ(imageLoader->credentials().get(),
              dynamic_cast<const services::RequestCredentials*>(made.messaging.get()));
    EXPECT_TRUE(made.sharing && made.cameraCloud && made.videoRecorder);
    // Either messaging client keeps its store files in the home folder's library.
    EXPECT_TRUE(std::filesystem::is_directory(testHome_.home() / "Library" / "Messaging"));
  }
}

TEST_F(ServicesFactoryTest, SettingsThatNameTheCameraCloudGetItsNetworkedClient) {
  // An empty url counts as no camera cloud, while the in-process factory ignores the url
  // altogether.
  for (const std::string url : {"", "http://127.0.0.1:9/cloud"}) {
    SCOPED_TRACE(url);
    const auto settings = Settings::fromValue(settingsDocument({{"camera_cloud", {{"app_key", "k"}, {"url", url}}}}));
    ASSERT_TRUE(settings) << settings.error();
    const services::Services made = ServicesFactory::fromSettings(*settings);
    if (url.empty()) {
      EXPECT_NE(dynamic_cast<services::InProcessCameraCloud*>(made.cameraCloud.get()), nullptr);
    } else {
      EXPECT_NE(dynamic_cast<services::NetworkCameraCloud*>(made.cameraCloud.get()), nullptr);
    }
    // Tests and demos that run everything in-process keep the in-process cloud.
    EXPECT_NE(dynamic_cast<services::InProcessCameraCloud*>(ServicesFactory::inProcess(*settings).cameraCloud.get()),
              nullptr);
  }
}

}  // namespace
