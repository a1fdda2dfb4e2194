#include "tests/e2e/ScreenTwin.h"

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

#include "core/http/TrellHTTPRequest.h"
#include "kit/ui/ViewController.h"
#include "kit/ui/Window.h"

namespace e2e {
namespace {

constexpr double kRepliesWait = 5;
constexpr auto kPollPause = std::chrono::milliseconds(20);

bool noRequestsRunning() { return TrellHTTPRequest::runningRequestCount() == 0; }

}  // namespace

ScreenTwin::ScreenTwin(std::shared_ptr<kit::ViewController> screen)
    : tester_(kit::Host::defaultSize, 1), screen_(std::move(screen)) {
  tester_.window().setRootContent(screen_);
  tester_.settle();
  // What the screen asked for arrives while the twin is the main loop's: a later twin starts the
  // loop anew, and a reply it drops leaves its request waiting forever.
  waitFor(noRequestsRunning, kRepliesWait);
}

ScreenTwin::~ScreenTwin() { waitFor(noRequestsRunning, kRepliesWait); }

bool ScreenTwin::waitFor(const std::function<bool()>& done, double seconds) {
  // The twin's clock is a manual one, so replies are awaited on the wall clock.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!tester_.runUntil(done, kit::UiTester::frameInterval)) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(kPollPause);
  }
  return true;
}

kit::Point ScreenTwin::centreOfText(std::string_view text) {
  const auto view = tester_.viewWithText(text);
  if (!view) throw std::runtime_error("no view shows \"" + std::string(text) + "\"");
  return centreOfView(view.get());
}

kit::Point ScreenTwin::centreOfView(const kit::View* view) {
  if (!view) throw std::runtime_error("the screen has no such view");
  return view->convertPointToView(view->bounds().center(), nullptr);
}

kit::Rect ScreenTwin::frameOfView(const kit::View* view) {
  if (!view) throw std::runtime_error("the screen has no such view");
  const kit::Point origin = view->convertPointToView({0, 0}, nullptr);
  return {origin.x, origin.y, view->bounds().width(), view->bounds().height()};
}

}  // namespace e2e
