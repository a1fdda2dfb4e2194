#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/context/AppContext.h"
#include "kit/ui/Application.h"
#include "services/ImageLoader.h"

namespace test_support {

// Records what core asked of the window.
class FakeLoginRoute : public LoginRoute {
 public:
  bool isLoginScreenRoot() const override { return loginIsRoot; }
  void showLoginScreen() override {
    ++loginScreensShown;
    loginIsRoot = true;
  }
  void showTabBar() override {
    ++tabBarsShown;
    loginIsRoot = false;
  }

  bool loginIsRoot = false;
  int loginScreensShown = 0;
  int tabBarsShown = 0;
};

// Answers each login at once, with `loginError` when one is set.
class FakeMessaging : public MessagingAccount {
 public:
  void login(const std::string& userName, const std::string& password, LoginCompletion completion) override {
    logins.push_back(userName + "/" + password);
    completion(loginError ? kit::Result<void>(kit::failure(kit::Error::described("test", *loginError)))
                          : kit::Result<void>());
  }
  void logout(LogoutCompletion completion) override {
    ++logouts;
    completion({});
  }

  std::optional<std::string> loginError;
  std::vector<std::string> logins;
  int logouts = 0;
};

class FakeUserCache : public UserCache {
 public:
  void saveUserModel(const kit::Value& user) override { saved.push_back(user); }
  std::vector<kit::Value> saved;
};

// Remembers what it was asked to load instead of loading it.
class FakeImageLoader : public services::ImageLoader {
 public:
  std::uintmax_t diskCacheSize() override { return 0; }
  void clearDiskCache(std::function<void()> completion) override { completion(); }
  void clearMemoryCache() override {}

  std::vector<std::string> urls;

 protected:
  void load(services::ImageLoadTarget target, const std::string& url, std::shared_ptr<kit::Image> placeholder,
            Completion) override {
    urls.push_back(url);
    if (const auto view = target.view.lock()) target.show(*view, placeholder);
  }
};

// Puts a fake of each of core's hooks into the application context for its lifetime, the fake
// image loader also into the running application as its source of pictures by address, as the
// application does at launch. The services' slots (system messages, object store, sharing) stay
// empty until a test puts the service it drives into context().
class FakeContext {
 public:
  FakeContext() : installation_(AppContext{}) { renew(); }
  ~FakeContext() {
    if (kit::Application::shared().remoteImageSource() == imageLoader) {
      kit::Application::shared().setRemoteImageSource(nullptr);
    }
  }
  FakeContext(const FakeContext&) = delete;
  FakeContext& operator=(const FakeContext&) = delete;

  // Fresh fakes, for the next case of a table.
  void renew() {
    route = std::make_shared<FakeLoginRoute>();
    messaging = std::make_shared<FakeMessaging>();
    userCache = std::make_shared<FakeUserCache>();
    imageLoader = std::make_shared<FakeImageLoader>();
    AppContext& installed = context();
    installed.loginRoute = route;
    installed.messagingAccount = messaging;
    installed.userCache = userCache;
    installed.imageLoader = imageLoader;
    kit::Application::shared().setRemoteImageSource(imageLoader);
  }

  AppContext& context() { return installation_.context(); }

  std::shared_ptr<FakeLoginRoute> route;
  std::shared_ptr<FakeMessaging> messaging;
  std::shared_ptr<FakeUserCache> userCache;
  std::shared_ptr<FakeImageLoader> imageLoader;

 private:
  AppContextInstallation installation_;
};

}  // namespace test_support
