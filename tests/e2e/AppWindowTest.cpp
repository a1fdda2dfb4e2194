/*
 * Supports the end-to-end tests with a fixture that starts a virtual display, an X client and the
 * school service. It opens one application window per device under the sandbox and logs in by
 * clicking and typing as a person would. The guide and login screens are rendered in-process as
 * twins, and a window counts as showing a screen when few enough of its pixels differ from the
 * twin. The tab bar and its unread badge are recognised by colour shares in fixed rectangles.
 * Every check polls up to a bound, since the window changes while the program loads.
 */
#include "tests/e2e/AppWindowTest.h"

#include <iostream>
#include <ostream>
#include <stdexcept>

#include "account/LoginViewController.h"
#include "app/LoadingVC.h"
#include "kit/foundation/Bundle.h"
#include "kit/foundation/Files.h"
#include "kit/foundation/Value.h"
#include "kit/ui/Button.h"
#include "tests/e2e/Eventually.h"
#include "tests/e2e/ScreenTwin.h"
#include "tests/e2e/WalkConstants.h"
#include "tests/e2e/WindowPixels.h"

namespace e2e {
namespace {

constexpr const char* kDemoPassword = "123456";
constexpr const char* kLoggedInLogLine = "登录成功";
// Where under its address the relay holds a poll until news comes.
constexpr const char* kRelayPollPath = "/messages";
// A window showing a screen differs from its twin in no more than this share of pixels (the
// text caret, for one).
constexpr double kSameScreen = 0.01;

// The strip along the bottom of the screen where the tab bar sits.
const kit::Rect kTabBar(0, kScreenHeight - kTabBarHeight, kScreenWidth, kTabBarHeight);
// The message tab's slot: the bar split into kTabCount equal parts, taken at index kMessageTab.
const kit::Rect kMessageTabItem(kScreenWidth / kTabCount * kMessageTab, kScreenHeight - kTabBarHeight,
                                kScreenWidth / kTabCount, kTabBarHeight);

// A strong red with little green or blue counts as badge colour, and any channel above 245 on all
// three counts as white.
bool isBadgeRed(const kit::Color& color) { return color.red > 200 && color.green < 100 && color.blue < 100; }
bool isWhite(const kit::Color& color) { return color.red > 245 && color.green > 245 && color.blue > 245; }

}  // namespace

// Reads the seeded school data and answers the messaging name and password of the given account;
// throws when the seed cannot be read or lacks the account.
DemoUser demoUser(const std::string& account) {
  const auto seed = kit::readFile(POMARU_SCHOOL_SEED);
  if (!seed) throw std::runtime_error("cannot read " + std::string(POMARU_SCHOOL_SEED));
  const kit::Value school = kit::Value::parse(kit::stringFromData(*seed));
  for (const auto& user : school.at("accounts")) {
    if (user.at("account") == account) return {account, user.at("easemob_username"), user.at("easemob_password")};
  }
  throw std::runtime_error("the seed has no account " + account);
}

// Renders the first screens in-process to get their pictures and the centres of the controls a
// login clicks, found by control type or by placeholder text.
FirstScreens::FirstScreens() {
  ScreenTwin guide(std::make_shared<LoadingVC>());
  guidePng = guide.png();
  guideTap = guide.centreOf<kit::Button>();
  ScreenTwin login(std::make_shared<LoginViewController>());
  loginPng = login.png();
  phoneField = login.centreOfText("请输入您的手机号码");
  passwordField = login.centreOfText("请输入密码");
  loginButton = login.centreOfText("登 录");
}

TabBarLook::TabBarLook(AppWindow& window) {
  // Colour shares are measured on the window once it has settled, or after the settle bound runs
  // out.
  const WindowPixels pixels(window.settledPng());
  white = pixels.share(kTabBar, isWhite);
  badge = pixels.share(kMessageTabItem, isBadgeRed);
}

std::ostream& operator<<(std::ostream& out, const TabBarLook& look) {
  return out << "the bottom edge is " << look.white * 100 << " % white, the message tab " << look.badge * 100
             << " % badge red";
}

// Both overloads take a fresh look at each try for up to 30 seconds; the first passes the wanted
// badge state to isTabBar, and the second leaves it out.
bool showsTabBar(AppWindow& window, bool badged) {
  return eventually([&] { return TabBarLook(window).isTabBar(badged); }, 30);
}

bool showsTabBar(AppWindow& window) {
  return eventually([&] { return TabBarLook(window).isTabBar(); }, 30);
}

// Passes once at most 1% of the window's pixels differ from the twin.
bool showsScreen(AppWindow& window, const kit::Data& twinPng) {
  const WindowPixels twin(twinPng);
  return eventually([&] { return window.pixels().differenceFrom(twin, kWholeScreen) <= kSameScreen; }, 30);
}

// Passes once at least `share` of the pixels differ from `before`, within 15 seconds.
bool changesFrom(AppWindow& window, const kit::Data& before, double share) {
  const WindowPixels earlier(before);
  return eventually([&] { return window.pixels().differenceFrom(earlier, kWholeScreen) >= share; }, 15);
}

void AppWindowTest::SetUp() {
  screens_ = std::make_unique<FirstScreens>();

  display_ = std::make_unique<VirtualDisplay>(sandbox_ / "xvfb.log");
  x_ = std::make_unique<XClient>(display_->name());
  school_ = std::make_unique<SchoolService>(POMARU_SCHOOL_BINARY, kit::Bundle::resourcePath() / "config.json",
                                            sandbox_ / "school", serviceOptions());
}

void AppWindowTest::TearDown() {
  // Released in reverse order of creation: the service first, then the client, then the display
  // the client talks to.
  school_.reset();
  x_.reset();
  display_.reset();
  // On failure the sandbox is kept for inspection and its path is printed.
  if (HasFailure()) {
    testHome_.keep();
    std::cerr << "The programs' files and logs are kept in " << sandbox_ << "\n";
  }
}

// Each device gets its own home and keychain under the sandbox, so two devices run as separate
// installs.
std::unique_ptr<AppWindow> AppWindowTest::openWindow(const std::string& device) {
  return std::make_unique<AppWindow>(
      *x_, AppWindow::Setup{POMARU_APP_BINARY, school_->configPath(), sandbox_ / device / "home",
                            sandbox_ / device / "keychain.json", display_->name(), newsPoll()});
}

std::string AppWindowTest::newsPoll() const {
  const std::string relay = school_->settings()["messaging"]["relay_url"];
  const auto host = relay.find("://");
  const auto path = host == std::string::npos ? std::string::npos : relay.find('/', host + 3);
  return "GET " + (path == std::string::npos ? std::string() : relay.substr(path)) + kRelayPollPath;
}

std::unique_ptr<MessagingDevice> AppWindowTest::messagingDevice(const DemoUser& user) {
  const kit::Value& messaging = school_->settings()["messaging"];
  return std::make_unique<MessagingDevice>(messaging["relay_url"], sandbox_ / ("relay-" + user.messagingName),
                                           messaging["app_key"], user.messagingName, user.messagingPassword);
}

// Submits the login, then waits for the tab bar, passing a badge state only when unread is given,
// and saves the tab screen.
void AppWindowTest::logInThroughTheWindow(AppWindow& window, const std::string& account,
                                          const std::string& screenPrefix, std::optional<bool> unread) {
  ASSERT_NO_FATAL_FAILURE(submitLogin(window, account, screenPrefix));
  ASSERT_TRUE(unread ? showsTabBar(window, *unread) : showsTabBar(window))
      << "the tab shell shows: " << TabBarLook(window);
  window.screenshot(screenPrefix + "-4-tabs");
}

void AppWindowTest::submitLogin(AppWindow& window, const std::string& account, const std::string& screenPrefix) {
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
  // Makes sure the tab-bar check cannot match the login screen, which would let the wait after
  // login pass too early.
  ASSERT_FALSE(TabBarLook(window).isTabBar(false)) << "the look of the tab bar tells it from the login screen";
  window.click(screens_->loginButton);

  // The log line is the sign that the login succeeded; on failure the whole log is printed.
  ASSERT_TRUE(eventually([&] { return window.log().find(kLoggedInLogLine) != std::string::npos; }, 30))
      << "the login went through; the application's log:\n"
      << window.log();
}

void AppWindowTest::expectUnread(AppWindow& window, int count, const std::string& screenshot) {
  // For a count of 3, the expected title is the window title followed by " (3)".
  const std::string title = std::string(kWindowTitle) + " (" + std::to_string(count) + ")";
  EXPECT_TRUE(window.waitForTitle(title)) << "the title reads \"" << window.title() << "\", not \"" << title << "\"";
  EXPECT_TRUE(showsTabBar(window, true)) << "the message tab shows a badge: " << TabBarLook(window);
  window.screenshot(screenshot);
}

}  // namespace e2e
