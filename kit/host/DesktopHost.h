#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "kit/foundation/Result.h"
#include "kit/host/Host.h"

union SDL_Event;

namespace kit {

inline constexpr const char* kDesktopHostErrorDomain = "DesktopHost";

class DesktopHostInput;
class DesktopHostScreen;

// Runs the application in a desktop window over SDL2: the screen's size in points, `scale` pixels
// per point, showing the frames FrameRenderer draws. The left mouse button is a finger; typed
// text, Return and Backspace go to the first responder. A frame is drawn and shown only when
// something changed, and between events the host sleeps on the window's events and the main run
// loop together (posted tasks wake it; it wakes by itself when the next timer is due).
//
// The application's icon badge shows in the window title, "Title (3)", as desktop programs show
// what is unread. Web addresses the application opens go to the desktop's handler for them.
//
// The caller launches the application, then calls run(). Closing the window tells the
// application it terminates and returns from run(); the caller then closes what it opened (the
// store). One desktop host at a time: it is the main run loop's wake-up handler while it lives.
class DesktopHost : public Host {
 public:
  // Opens the window, or answers why no window can be made here (no display, or a size or scale
  // that is not positive).
  static Result<std::unique_ptr<DesktopHost>> open(const std::string& title, Size size, double scale);
  ~DesktopHost();

  // Shows the screen the launch left, before any task the launch posted runs, then turns of
  // processEvents until the window is closed.
  void run();
  // One turn: waits (real time) at most `maxWaitSeconds`, and no longer than until a task is
  // posted, the next timer is due or the next frame of an animation, for window events; handles
  // those that arrived, runs what the main run loop has ready and shows a frame if one is due.
  // Answers false once the window has been closed (the application has been told it terminates).
  bool processEvents(double maxWaitSeconds);
  bool isClosed() const { return closed_; }

  // The SDL window's id, for tools and tests that push events to it.
  std::uint32_t windowId() const;

 private:
  struct WakeSignal;
  using SteadyTime = std::chrono::steady_clock::time_point;

  DesktopHost(Size size, double scale);
  double secondsUntilWork() const;
  void handle(const SDL_Event& event);
  void showFrameIfDue();

  void showBadge(int number);

  std::string title_;
  std::unique_ptr<DesktopHostScreen> screen_;
  std::unique_ptr<DesktopHostInput> input_;
  std::shared_ptr<WakeSignal> wake_;  // shared with the wake-up handler, which other threads call
  std::uint64_t framesShown_ = 0;
  SteadyTime lastFrameShown_;
  bool closed_ = false;
};

}  // namespace kit
