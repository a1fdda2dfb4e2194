/*
 * Base fixture for core tests. SetUp pins the default time zone and resets the main run loop onto
 * a manual clock. It installs settings with a loopback API base and salts, then makes a 375 by 667
 * key window and zeroes the app badge. TearDown undoes this in reverse order. The helpers read the
 * current toast or alert from that window, and runUntil drives the main run loop until a condition
 * holds.
 */
#include "tests/core/CoreTest.h"

#include <cstdlib>

#include "core/context/Settings.h"
#include "kit/foundation/AppPaths.h"
#include "kit/foundation/RunLoop.h"
#include "kit/foundation/TimeZone.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/Application.h"
#include "kit/ui/Label.h"
#include "kit/ui/Toast.h"
#include "kit/ui/Window.h"

namespace core_test {

void CoreTest::SetUp() {
  kit::TimeZone::setDefaultId("Asia/Shanghai");

  // A fixed starting time makes time-dependent results the same on every run.
  clock = std::make_shared<kit::ManualClock>(1'500'000'000.0);
  // The loop is reset before the manual clock is attached, so each test starts from a reset loop.
  kit::RunLoop::main().reset();
  kit::RunLoop::main().setClock(clock);

  // The salts contain &, = and %, characters that form encoding must escape.
  installSettings({{"api_base_url", "http://127.0.0.1:9"},
                   {"image_base_url", "http://img.test/"},
                   {"request_salt", "request-salt&=%"},
                   {"account_salt", "account-salt&=%"},
                   {"password_salt", "pw-salt"}});

  window = std::make_shared<kit::Window>(kit::Rect(0, 0, 375, 667));
  window->makeKeyAndVisible();
  kit::Application::shared().setApplicationIconBadgeNumber(0);
}

void CoreTest::TearDown() {
  // The window is released before the run loop is reset. The time zone is restored last.
  window.reset();
  kit::RunLoop::main().reset();
  kit::TimeZone::setDefaultId({});
}

void CoreTest::installSettings(const kit::Value& document) {
  auto settings = Settings::fromValue(document);
  // On failure the settings error is printed, and only this helper returns; the caller continues.
  ASSERT_TRUE(settings) << settings.error();
  Settings::setShared(std::move(*settings));
}

std::string CoreTest::toastText() const {
  const auto toast = kit::Toast::current(*window);
  // An empty string when no toast is showing.
  return toast ? toast->label()->text() : std::string();
}

void CoreTest::dismissToast() const {
  if (const auto toast = kit::Toast::current(*window)) toast->hideNow();
}

std::optional<std::string> CoreTest::alertMessage() const {
  // Only the window's direct subviews are searched. The first AlertView found wins, and nullopt
  // means none is showing.
  for (const auto& view : window->subviews()) {
    if (const auto alert = std::dynamic_pointer_cast<kit::AlertView>(view)) return alert->message();
  }
  return std::nullopt;
}

// The run loop is driven until done returns true, with 5.0 passed as the limit.
bool CoreTest::runUntil(const std::function<bool()>& done) { return kit::RunLoop::main().runUntil(done, 5.0); }

}  // namespace core_test
