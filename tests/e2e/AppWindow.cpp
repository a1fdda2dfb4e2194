#include "tests/e2e/AppWindow.h"

#include <chrono>
#include <cmath>
#include <stdexcept>
#include <thread>
#include <utility>

#include "app/AppDelegate.h"
#include "kit/foundation/Files.h"
#include "kit/testing/UiTester.h"
#include "tests/e2e/Eventually.h"

namespace e2e {

namespace {

constexpr double kStartSeconds = 60;  // a sanitizer build on a busy machine starts slowly
constexpr double kCloseSeconds = 30;
constexpr double kSettleSeconds = 5;
constexpr auto kSettleGap = std::chrono::milliseconds(150);

}  // namespace

AppWindow::AppWindow(XClient& x, const Setup& setup) : x_(x), home_(setup.home) {
  std::filesystem::create_directories(home_);
  ChildProcess::Options options;
  options.arguments = {
      setup.binary.string(), "--config", setup.config.string(), "--home", home_.string(), "--scale", "1"};
  options.environment = {"DISPLAY=" + setup.display, "POMARU_KEYCHAIN=" + setup.keychain.string()};
  options.outputFile = home_.parent_path() / (home_.filename().string() + ".out");
  process_ = std::make_unique<ChildProcess>(options);
  const bool shown = eventually(
      [&] {
        if (auto window = x_.windowOf(process_->pid())) window_ = *window;
        return window_ != 0 || !process_->isRunning();
      },
      kStartSeconds);
  if (!shown || window_ == 0)
    throw std::runtime_error("the application showed no window; see " + options.outputFile.string());
}

AppWindow::~AppWindow() = default;

void AppWindow::click(kit::Point point) {
  x_.click(window_, static_cast<int>(std::lround(point.x)), static_cast<int>(std::lround(point.y)));
}

bool AppWindow::waitForTitle(const std::string& expected, double seconds) {
  return eventually([&] { return title() == expected; }, seconds);
}

std::string AppWindow::log() const {
  const auto bytes = kit::readFile(home_ / "Documents" / AppDelegate::logFileName);
  return bytes ? kit::stringFromData(*bytes) : std::string();
}

kit::Data AppWindow::settledPng() {
  kit::Data last = png();
  eventually(
      [&] {
        std::this_thread::sleep_for(kSettleGap);
        kit::Data next = png();
        const bool same = next == last;
        last = std::move(next);
        return same;
      },
      kSettleSeconds);
  return last;
}

void AppWindow::drag(kit::Point from, kit::Point to, double hold) {
  const auto pixel = [](double coordinate) { return static_cast<int>(std::lround(coordinate)); };
  x_.drag(window_, pixel(from.x), pixel(from.y), pixel(to.x), pixel(to.y), hold);
}

std::filesystem::path AppWindow::screenshot(const std::string& name) {
  const auto path = kit::UiTester::screensFolder() / (name + ".png");
  std::filesystem::create_directories(path.parent_path());
  const kit::Data bytes = settledPng();
  if (bytes.empty() ||
      kit::writeFileAtomically(path, bytes,
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                   std::filesystem::perms::group_read | std::filesystem::perms::others_read)) {
    throw std::runtime_error("cannot write the screenshot " + path.string());
  }
  return path;
}

int AppWindow::close() {
  x_.close(window_);
  const auto status = process_->waitForExit(kCloseSeconds);
  return status ? *status : process_->stop();
}

}  // namespace e2e
