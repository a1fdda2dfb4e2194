#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <ostream>
#include <string>

#include "account/LoginViewController.h"
#include "app/LoadingVC.h"
#include "kit/foundation/Bundle.h"
#include "kit/foundation/Files.h"
#include "kit/foundation/Value.h"
#include "kit/ui/Button.h"
#include "tests/e2e/AppWindow.h"
#include "tests/e2e/Eventually.h"
#include "tests/e2e/MessagingDevice.h"
#include "tests/e2e/SchoolService.h"
#include "tests/e2e/ScreenTwin.h"
#include "tests/e2e/VirtualDisplay.h"
#include "tests/e2e/WindowPixels.h"
#include "tests/e2e/XClient.h"
#include "tests/support/TestHome.h"

namespace e2e {
namespace {

constexpr const char* kWindowTitle = "芽芽屋";
constexpr const char* kDemoPassword = "123456";
constexpr const char* kLoggedInLogLine = "登录成功";
constexpr double kScreenWidth = 375;
constexpr double kScreenHeight = 667;
constexpr double kTabBarHeight = 49;
constexpr int kMessageTab = 1;
constexpr int kTabCount = 4;
// A window showing a screen differs from its twin in no more than this share of pixels (the
// text caret, for one).
constexpr double kSameScreen = 0.01;

// A demo account of the school's seed data, with its messaging login.
struct DemoUser {
  std::string account;
  std::string messagingName;
  std::string messagingPassword;
};

DemoUser demoUser(const std::string& account) {
  const auto seed = kit::readFile(POMARU_SCHOOL_SEED);
  if (!seed) throw std::runtime_error("cannot read " + std::string(POMARU_SCHOOL_SEED));
  const kit::Value school = kit::Value::parse(kit::stringFromData(*seed));
  for (const auto& user : school.at("accounts")) {
    if (user.at("account") == account) return {account, user.at("easemob_username"), user.at("easemob_password")};
  }
  throw std::runtime_error("the seed has no account " + account);
}

// Where the first screens' controls are and how they look, from their twins.
struct FirstScreens {
  FirstScreens() {
    ScreenTwin guide(std::make_shared<LoadingVC>());
    guidePng = guide.png();
    guideTap = guide.centreOf<kit::Button>();
    ScreenTwin login(std::make_shared<LoginViewController>());
    loginPng = login.png();
    phoneField = login.centreOfText("请输入您的手机号码");
    passwordField = login.centreOfText("请输入密码");
    loginButton = login.centreOfText("登 录");
  }

  kit::Data guidePng;
  kit::Point guideTap;
  kit::Data loginPng;
  kit::Point phoneField;
  kit::Point passwordField;
  kit::Point loginButton;
};

const kit::Rect kWholeScreen(0, 0, kScreenWidth, kScreenHeight);
const kit::Rect kTabBar(0, kScreenHeight - kTabBarHeight, kScreenWidth, kTabBarHeight);
const kit::Rect kMessageTabItem(kScreenWidth / kTabCount * kMessageTab, kScreenHeight - kTabBarHeight,
                                kScreenWidth / kTabCount, kTabBarHeight);

bool isBadgeRed(const kit::Color& color) { return color.red > 200 && color.green < 100 && color.blue < 100; }
bool isWhite(const kit::Color& color) { return color.red > 245 && color.green > 245 && color.blue > 245; }

// What the window shows along its bottom edge, once settled.
struct TabBarLook {
  explicit TabBarLook(AppWindow& window) {
    const WindowPixels pixels(window.settledPng());
    white = pixels.share(kTabBar, isWhite);
    badge = pixels.share(kMessageTabItem, isBadgeRed);
  }
  // The tab shell's white bar with its icons and titles; with `badged`, a red badge on the
  // message tab. The login screen's keyboard and background are grey and blue there.
  bool isTabBar(bool badged) const { return white > 0.8 && (badge > 0.02) == badged; }

  double white = 0;
  double badge = 0;
};

std::ostream& operator<<(std::ostream& out, const TabBarLook& look) {
  return out << "the bottom edge is " << look.white * 100 << " % white, the message tab " << look.badge * 100
             << " % badge red";
}

bool showsTabBar(AppWindow& window, bool badged) {
  return eventually([&] { return TabBarLook(window).isTabBar(badged); }, 30);
}

bool showsScreen(AppWindow& window, const kit::Data& twinPng) {
  const WindowPixels twin(twinPng);
  return eventually([&] { return WindowPixels(window.png()).differenceFrom(twin, kWholeScreen) <= kSameScreen; }, 30);
}

// The school service, and application windows on a virtual display, each window on a "device"
// of its own: a home folder and keychain that outlive its runs.
class EndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    screens_ = std::make_unique<FirstScreens>();

    display_ = std::make_unique<VirtualDisplay>(sandbox_ / "xvfb.log");
    x_ = std::make_unique<XClient>(display_->name());
    school_ = std::make_unique<SchoolService>(POMARU_SCHOOL_BINARY, kit::Bundle::resourcePath() / "config.json",
                                              sandbox_ / "school");
  }

  void TearDown() override {
    school_.reset();
    x_.reset();
    display_.reset();
    if (HasFailure()) {
      testHome_.keep();
      std::cerr << "The programs' files and logs are kept in " << sandbox_ << "\n";
    }
  }

  std::unique_ptr<AppWindow> openWindow(const std::string& device) {
    return std::make_unique<AppWindow>(
        *x_, AppWindow::Setup{POMARU_APP_BINARY, school_->configPath(), sandbox_ / device / "home",
                              sandbox_ / device / "keychain.json", display_->name()});
  }

  // The device's second way into the messaging relay, logged in as `user`.
  std::unique_ptr<MessagingDevice> messagingDevice(const DemoUser& user) {
    const kit::Value& messaging = school_->settings()["messaging"];
    return std::make_unique<MessagingDevice>(messaging["relay_url"], sandbox_ / ("relay-" + user.messagingName),
                                             messaging["app_key"], user.messagingName, user.messagingPassword);
  }

  // From the first start's guide through the login screen into the tab shell, by clicks and keys.
  void logInThroughTheWindow(AppWindow& window, const std::string& account, const std::string& screenPrefix) {
    ASSERT_TRUE(showsScreen(window, screens_->guidePng)) << "the first start shows the guide";
    window.screenshot(screenPrefix + "-1-guide");
    window.click(screens_->guideTap);
    ASSERT_TRUE(showsScreen(window, screens_->loginPng)) << "the guide leads to the login screen";
    window.screenshot(screenPrefix + "-2-login");

    window.click(screens_->phoneField);
    window.type(account);
    window.click(screens_->passwordField);
    window.type(kDemoPassword);
    window.screenshot(screenPrefix + "-3-typed");
    ASSERT_FALSE(TabBarLook(window).isTabBar(false)) << "the look of the tab bar tells it from the login screen";
    window.click(screens_->loginButton);

    ASSERT_TRUE(eventually([&] { return window.log().find(kLoggedInLogLine) != std::string::npos; }, 30))
        << "the login went through; the application's log:\n"
        << window.log();
    ASSERT_TRUE(showsTabBar(window, false)) << "the tab shell shows: " << TabBarLook(window);
    window.screenshot(screenPrefix + "-4-tabs");
  }

  static void expectUnread(AppWindow& window, int count, const std::string& screenshot) {
    const std::string title = std::string(kWindowTitle) + " (" + std::to_string(count) + ")";
    EXPECT_TRUE(window.waitForTitle(title)) << "the title reads \"" << window.title() << "\", not \"" << title << "\"";
    EXPECT_TRUE(showsTabBar(window, true)) << "the message tab shows a badge: " << TabBarLook(window);
    window.screenshot(screenshot);
  }

  // The twins read the stored login as the screens do, from the test's own home and keychain;
  // beside them, the programs' folders.
  test_support::TestHome testHome_{"pomaru-e2e"};
  const std::filesystem::path sandbox_ = testHome_.folder().path();
  std::unique_ptr<FirstScreens> screens_;
  std::unique_ptr<VirtualDisplay> display_;
  std::unique_ptr<XClient> x_;
  std::unique_ptr<SchoolService> school_;
};

TEST_F(EndToEndTest, ParentAndTeacherLogInAndChatThroughTheRelay) {
  const DemoUser parent = demoUser("13800000001");
  const DemoUser teacher = demoUser("13800000002");

  auto parentWindow = openWindow("parent");
  parentWindow->moveTo(0, 0);
  ASSERT_NO_FATAL_FAILURE(logInThroughTheWindow(*parentWindow, parent.account, "e2e-parent"));
  auto teacherWindow = openWindow("teacher");
  teacherWindow->moveTo(VirtualDisplay::width - int(kScreenWidth), 0);
  ASSERT_NO_FATAL_FAILURE(logInThroughTheWindow(*teacherWindow, teacher.account, "e2e-teacher"));
  EXPECT_EQ(parentWindow->title(), kWindowTitle);

  // Each writes from a second device of their own; the other's window counts it as unread.
  const auto parentPhone = messagingDevice(parent);
  const auto teacherPhone = messagingDevice(teacher);
  parentPhone->sendText(teacher.messagingName, "Good morning, is Lele's class going out today?");
  expectUnread(*teacherWindow, 1, "e2e-5-teacher-unread");
  teacherPhone->sendText(parent.messagingName, "Yes, to the park at ten.");
  expectUnread(*parentWindow, 1, "e2e-6-parent-unread");

  // A message to a closed window waits at the relay until the application starts again.
  EXPECT_EQ(teacherWindow->close(), 0);
  parentPhone->sendText(teacher.messagingName, "Thank you!");
  teacherWindow = openWindow("teacher");
  teacherWindow->moveTo(VirtualDisplay::width - int(kScreenWidth), 0);
  expectUnread(*teacherWindow, 2, "e2e-7-teacher-restarted");

  EXPECT_EQ(parentWindow->close(), 0);
  EXPECT_EQ(teacherWindow->close(), 0);
}

}  // namespace
}  // namespace e2e
