#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/foundation/Data.h"
#include "kit/gfx/Geometry.h"
#include "tests/e2e/AppWindow.h"
#include "tests/e2e/MessagingDevice.h"
#include "tests/e2e/SchoolService.h"
#include "tests/e2e/VirtualDisplay.h"
#include "tests/e2e/WalkConstants.h"
#include "tests/e2e/XClient.h"
#include "tests/support/TestHome.h"

namespace e2e {

// A demo account of the school's seed data, with its messaging login.
struct DemoUser {
  std::string account;
  std::string messagingName;
  std::string messagingPassword;
};
DemoUser demoUser(const std::string& account);

// Where the first screens' controls are and how they look, from their twins.
struct FirstScreens {
  FirstScreens();

  kit::Data guidePng;
  kit::Point guideTap;
  kit::Data loginPng;
  kit::Point phoneField;
  kit::Point passwordField;
  kit::Point loginButton;
};

// What the window shows along its bottom edge, once settled.
struct TabBarLook {
  explicit TabBarLook(AppWindow& window);
  // The tab shell's white bar with its icons and titles; with `badged`, a red badge on the
  // message tab. The login screen's keyboard and background are grey and blue there.
  bool isTabBar(bool badged) const { return isTabBar() && (badge > 0.02) == badged; }
  bool isTabBar() const { return white > 0.8; }

  double white = 0;
  double badge = 0;
};
std::ostream& operator<<(std::ostream& out, const TabBarLook& look);

bool showsTabBar(AppWindow& window, bool badged);
// The tab bar, with or without a badge.
bool showsTabBar(AppWindow& window);
bool showsScreen(AppWindow& window, const kit::Data& twinPng);
// Whether the window comes to differ from `before` in at least `share` of its pixels.
bool changesFrom(AppWindow& window, const kit::Data& before, double share);

// The school service, and application windows on a virtual display, each window on a "device"
// of its own: a home folder and keychain that outlive its runs.
class AppWindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // What the school service is started with.
  virtual std::vector<std::string> serviceOptions() const { return {}; }

  std::unique_ptr<AppWindow> openWindow(const std::string& device);
  // The relay's long poll, as an application window reports it loading.
  std::string newsPoll() const;
  // The device's second way into the messaging relay, logged in as `user`.
  std::unique_ptr<MessagingDevice> messagingDevice(const DemoUser& user);
  // From the first start's guide through the login screen into the tab shell, by clicks and keys;
  // `unread`: whether the tab shell comes up with unread messages waiting (none: either way).
  void logInThroughTheWindow(AppWindow& window, const std::string& account, const std::string& screenPrefix,
                             std::optional<bool> unread = false);
  // The same up to the service's answer, for a tab shell that comes up behind a question.
  void submitLogin(AppWindow& window, const std::string& account, const std::string& screenPrefix);
  static void expectUnread(AppWindow& window, int count, const std::string& screenshot);

  // The twins read the stored login as the screens do, from the test's own home and keychain;
  // beside them, the programs' folders.
  test_support::TestHome testHome_{"pomaru-e2e"};
  const std::filesystem::path sandbox_ = testHome_.folder().path();
  std::unique_ptr<FirstScreens> screens_;
  std::unique_ptr<VirtualDisplay> display_;
  std::unique_ptr<XClient> x_;
  std::unique_ptr<SchoolService> school_;
};

}  // namespace e2e
