#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/context/LoginRoute.h"
#include "core/context/MessagingAccount.h"
#include "core/context/SharedImageLoader.h"
#include "core/context/UserCache.h"

namespace core_test {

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

class FakeMessaging : public MessagingAccount {
 public:
  std::optional<std::string> login(const std::string& userName, const std::string& password) override {
    logins.push_back(userName + "/" + password);
    return loginError;
  }
  bool logout() override {
    ++logouts;
    return true;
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

// Installs a fresh fake for the running test; CoreTest removes it again.
template <class Fake, class Slot = Fake>
std::shared_ptr<Fake> installFake() {
  auto fake = std::make_shared<Fake>();
  Slot::install(fake);
  return fake;
}

}  // namespace core_test
