/*
 * Runs the application as a child process on the virtual display and drives its window through the
 * X client. The constructor starts the program with its home, its keychain and an activity file
 * beside the home, then waits for its window. Every input first forgets the remembered rest, so a
 * later settle watches the window anew. Settling combines two signals: captures that stop
 * changing, and an activity file listing no request but the news poll. Close and terminate end the
 * process and answer its exit status.
 */
#include "tests/e2e/AppWindow.h"

#include <chrono>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

#include "app/AppDelegate.h"
#include "kit/foundation/Files.h"
#include "kit/net/NetworkActivity.h"
#include "kit/testing/UiTester.h"
#include "tests/e2e/Eventually.h"

namespace e2e {

namespace {

constexpr double kStartSeconds = 60;  // a sanitizer build on a busy machine starts slowly
constexpr double kCloseSeconds = 30;
constexpr double kSettleSeconds = 5;
// How long the window must stay unchanged and idle to count as settled for a screenshot;
// kSettleSeconds caps that wait.
constexpr auto kSettleGap = std::chrono::milliseconds(150);
// Long enough for what a finished request sets going (its reply parsed off the main thread, the
// pictures it names read from the cache) to show; short next to the loads themselves.
constexpr auto kQuietGap = std::chrono::milliseconds(400);
// A sanitizer build on a busy machine loads a screen's pictures within this.
constexpr double kQuietSeconds = 10;
// An input that changes the window at all has begun to within this.
constexpr double kFirstChangeSeconds = 2;
// Pause between captures while waiting for the window to rest.
constexpr auto kCaptureGap = std::chrono::milliseconds(100);

}  // namespace

AppWindow::AppWindow(XClient& x, const Setup& setup)
    : x_(x),
      home_(setup.home),
      // beside the home, as the program's output is
      activityFile_(home_.parent_path() / (home_.filename().string() + ".activity")),
      newsPoll_(setup.newsPoll) {
  std::filesystem::create_directories(home_);
  // Removed before the start, so isIdle never reads a list written by an earlier run.
  std::filesystem::remove(activityFile_);  // an earlier run's last list
  ChildProcess::Options options;
  options.arguments = {
      setup.binary.string(), "--config", setup.config.string(), "--home", home_.string(), "--scale", "1"};
  // The activity file's path goes in the variable NetworkActivity reads, so the program reports
  // its loads where isIdle looks.
  options.environment = {"DISPLAY=" + setup.display, "POMARU_KEYCHAIN=" + setup.keychain.string(),
                         std::string(kit::NetworkActivity::reportFileVariable) + "=" + activityFile_.string()};
  options.outputFile = home_.parent_path() / (home_.filename().string() + ".out");
  process_ = std::make_unique<ChildProcess>(options);
  // Polls for a window belonging to the child's pid and stops early if the process exits; the
  // check after the wait throws when no window was found.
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

void AppWindow::moveTo(int x, int y) {
  forgetRest();
  x_.move(window_, x, y);
}

void AppWindow::click(kit::Point point) {
  forgetRest();
  // Points are doubles and are rounded to the nearest pixel, so 10.5 becomes 11.
  x_.click(window_, static_cast<int>(std::lround(point.x)), static_cast<int>(std::lround(point.y)));
}

void AppWindow::type(std::string_view text) {
  forgetRest();
  x_.type(window_, text);
}

void AppWindow::pressReturn() {
  forgetRest();
  x_.pressReturn(window_);
}

bool AppWindow::waitForTitle(const std::string& expected, double seconds) {
  return eventually([&] { return title() == expected; }, seconds);
}

std::string AppWindow::log() const {
  const auto bytes = kit::readFile(home_ / "Documents" / AppDelegate::logFileName);
  // A log not yet written reads as empty.
  return bytes ? kit::stringFromData(*bytes) : std::string();
}

kit::Data AppWindow::settledPng() { return restingPng(kSettleGap, kSettleSeconds); }

void AppWindow::waitUntilQuiet() { restingPng(kQuietGap, kQuietSeconds); }

// The wait for a first change is bounded and its result ignored, so an input that changes nothing
// costs at most kFirstChangeSeconds before the quiet wait.
void AppWindow::waitUntilQuietAfter(const kit::Data& before) {
  eventually([&] { return png() != before; }, kFirstChangeSeconds);
  waitUntilQuiet();
}

bool AppWindow::isIdle() const {
  // No file yet: the application has not loaded anything.
  const auto activity = kit::readFile(activityFile_);
  if (!activity) return true;
  std::istringstream lines(kit::stringFromData(*activity));
  for (std::string line; std::getline(lines, line);) {
    // Any non-empty line other than the news poll is a load still in progress.
    if (!line.empty() && line != newsPoll_) return false;
  }
  return true;
}

kit::Data AppWindow::restingPng(std::chrono::milliseconds stillFor, double seconds) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
  kit::Data last = png();
  // Resumes the last rest only when the window still looks the same and is idle; otherwise the
  // stillness clock starts now. For example, a rest recorded 400 ms ago with the same picture lets
  // a kQuietGap wait return at once.
  auto stillSince = rest_ && rest_->png == last && isIdle() ? rest_->since : Clock::now();
  bool rested = false;
  // Loops until the window has stayed still for stillFor or the deadline passes; rested records
  // which of the two ended the loop.
  while (!(rested = Clock::now() - stillSince >= stillFor) && Clock::now() < deadline) {
    std::this_thread::sleep_for(kCaptureGap);
    const bool idle = isIdle();
    kit::Data next = png();
    // A load in progress restarts the stillness clock just as a changed picture does.
    if (!idle || next != last) {
      last = std::move(next);
      stillSince = Clock::now();
    }
  }
  // Only a real rest is remembered; a timed-out wait leaves nothing to resume from.
  if (rested) {
    rest_ = Rest{last, stillSince};
  } else {
    rest_.reset();
  }
  return last;
}

void AppWindow::drag(kit::Point from, kit::Point to, double hold) {
  forgetRest();
  const auto pixel = [](double coordinate) { return static_cast<int>(std::lround(coordinate)); };
  x_.drag(window_, pixel(from.x), pixel(from.y), pixel(to.x), pixel(to.y), hold);
}

std::filesystem::path AppWindow::screenshot(const std::string& name) {
  const auto path = kit::UiTester::screensFolder() / (name + ".png");
  std::filesystem::create_directories(path.parent_path());
  const kit::Data bytes = settledPng();
  constexpr auto readableByAll = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                 std::filesystem::perms::group_read | std::filesystem::perms::others_read;
  // An empty capture counts as a failed write.
  if (bytes.empty() || !kit::writeFileAtomically(path, bytes, readableByAll).ok()) {
    throw std::runtime_error("cannot write the screenshot " + path.string());
  }
  return path;
}

int AppWindow::close() {
  forgetRest();
  x_.close(window_);
  const auto status = process_->waitForExit(kCloseSeconds);
  // If the program has not exited within kCloseSeconds of the close button, it is stopped and the
  // stop's status is answered.
  return status ? *status : process_->stop();
}

int AppWindow::terminate(double seconds) {
  forgetRest();
  return process_->stop(seconds);
}

}  // namespace e2e
