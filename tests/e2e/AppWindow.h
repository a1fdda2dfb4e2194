#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "kit/gfx/Geometry.h"
#include "tests/e2e/ChildProcess.h"
#include "tests/e2e/WindowPixels.h"
#include "tests/e2e/XClient.h"

namespace e2e {

// The application running in its own window on the virtual display, driven as a person would:
// clicks at points of the screen, keys, and the window's close button. One point is one pixel.
class AppWindow {
 public:
  struct Setup {
    std::filesystem::path binary;
    std::filesystem::path config;
    std::filesystem::path home;      // kept across runs: a restart finds the last login
    std::filesystem::path keychain;  // the stand-in keychain file of this "device"
    std::string display;
    // The messaging relay's long poll as the application reports it loading ("GET /path"): it
    // waits for news all the time a user is logged in, so it is no load a step waits for.
    std::string newsPoll;
  };

  // Starts the program and waits for its window; throws std::runtime_error when none shows.
  AppWindow(XClient& x, const Setup& setup);
  // Kills a program that was not closed.
  ~AppWindow();

  void moveTo(int x, int y);
  void click(kit::Point point);
  // A long press at `from` held for `hold` seconds, then a drag to `to` and a release.
  void drag(kit::Point from, kit::Point to, double hold);
  void type(std::string_view text);
  void pressReturn();
  std::string title() { return x_.title(window_); }
  // Waits (real time) until the title is `expected`; answers whether it came.
  bool waitForTitle(const std::string& expected, double seconds = 30);
  // What the application wrote to its log so far.
  std::string log() const;

  kit::Data png() { return x_.capturePng(window_); }
  // The window as it is now, read pixel by pixel (no PNG made and read back).
  WindowPixels pixels() { return WindowPixels(x_.capture(window_)); }
  // The window once it has stopped changing (an animation ended, a caret between blinks) with no
  // request of the application loading, or as it is after a few seconds.
  kit::Data settledPng();
  // Waits until what the last input set going has ended: the window unchanged for a while and no
  // request loading (what a reply starts, pictures, shows within that while), or until a bound.
  void waitUntilQuiet();
  // Waits, within a short bound, for the window to come to differ from `before` at all, then until
  // it is quiet: for an input that may change nothing (a key, a tap on a settled list).
  void waitUntilQuietAfter(const kit::Data& before);
  // Writes the settled window into the screenshot folder as "<name>.png"; answers the file.
  std::filesystem::path screenshot(const std::string& name);

  // Presses the window's close button and waits for the program to end; answers its exit status.
  int close();
  // Sends SIGTERM, as the end of a desktop session does, and waits `seconds` for the program to
  // end; answers its exit status, or 128 + SIGKILL once it had to be killed.
  int terminate(double seconds);

 private:
  // Whether the application has no request loading but the news poll, as it reports in its
  // activity file.
  bool isIdle() const;
  // The window once it stayed the same and idle for `stillFor`, or as it is after `seconds`.
  kit::Data restingPng(std::chrono::milliseconds stillFor, double seconds);
  // Input ends the rest the window came to.
  void forgetRest() { rest_.reset(); }

  // The window as it last came to rest, and since when it has looked so; the next wait begins
  // from there when the window still looks so, rather than watching it rest once more.
  struct Rest {
    kit::Data png;
    std::chrono::steady_clock::time_point since;
  };

  XClient& x_;
  std::filesystem::path home_;
  std::filesystem::path activityFile_;
  std::string newsPoll_;
  std::unique_ptr<ChildProcess> process_;
  XClient::WindowId window_ = 0;
  std::optional<Rest> rest_;
};

}  // namespace e2e
