#include "kit/host/DesktopHost.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <limits>
#include <mutex>
#include <string>

#include "kit/foundation/RunLoop.h"
#include "kit/foundation/WorkerPool.h"
#include "kit/gfx/Canvas.h"
#include "kit/host/DesktopHostInput.h"
#include "kit/host/DesktopHostScreen.h"
#include "kit/host/DesktopUrlOpener.h"
#include "kit/ui/Window.h"

namespace kit {

namespace {

constexpr double frameInterval = 1.0 / 60;
constexpr double forever = std::numeric_limits<double>::infinity();

// Waits for the first event; no wait at all for zero, SDL's own blocking wait for forever.
bool waitForEvent(SDL_Event& event, double seconds) {
  if (!(seconds > 0)) return SDL_PollEvent(&event) == 1;
  if (std::isinf(seconds)) return SDL_WaitEvent(&event) == 1;
  const double milliseconds = std::ceil(seconds * 1000);
  return SDL_WaitEventTimeout(&event, milliseconds < INT_MAX ? int(milliseconds) : INT_MAX) == 1;
}

}  // namespace

// Pushes one event into SDL's queue when the run loop gets work, so a waiting host wakes; one at
// a time, however many tasks are posted before the host looks. Other threads call it, also while
// the host goes: once closed, nothing more reaches SDL, whose window and video are ended next.
struct DesktopHost::WakeSignal {
  explicit WakeSignal(std::uint32_t type) : eventType(type) {}

  void wake() {
    std::lock_guard lock(mutex);
    if (closed || pending.exchange(true)) return;
    SDL_Event event{};
    event.type = eventType;
    if (SDL_PushEvent(&event) != 1) pending = false;
  }

  // Waits for a wake under way to finish.
  void close() {
    std::lock_guard lock(mutex);
    closed = true;
  }

  const std::uint32_t eventType;
  std::atomic<bool> pending{false};
  std::mutex mutex;
  bool closed = false;
};

Result<std::unique_ptr<DesktopHost>> DesktopHost::open(const std::string& title, Size size, double scale) {
  const auto failed = [](std::string reason) { return failure(Error::described(kDesktopHostErrorDomain, reason)); };
  if (!(size.width > 0 && size.height > 0 && std::isfinite(size.width) && std::isfinite(size.height))) {
    return failed("the screen size must be positive");
  }
  if (!(scale > 0 && std::isfinite(scale))) return failed("the scale must be a positive number");
  std::unique_ptr<DesktopHost> host(new DesktopHost(size, scale));
  host->title_ = title;
  auto screen = DesktopHostScreen::open(title, host->canvas().pixelWidth(), host->canvas().pixelHeight());
  if (!screen) return failure(std::move(screen).error());
  host->screen_ = std::move(screen).value();
  // Drawn straight in the window's pixels, a frame is shown without a screenful of memory of its
  // own to clear and copy out of.
  const Canvas& canvas = host->canvas();
  if (auto pixels = host->screen_->pixelsToDrawIn(canvas.pixelWidth(), canvas.pixelHeight()))
    host->drawFramesIn(pixels);
  const std::uint32_t wakeEventType = SDL_RegisterEvents(1);
  if (wakeEventType == std::uint32_t(-1)) return failed("SDL has no event type left");
  host->input_ = std::make_unique<DesktopHostInput>(*host, *host->screen_);
  host->wake_ = std::make_shared<WakeSignal>(wakeEventType);
  RunLoop::main().setWakeUpHandler([wake = host->wake_] { wake->wake(); });
  // The application is the host's own, so it never calls a host that is gone.
  host->application().setBadgeDisplay([raw = host.get()](int number) { raw->showBadge(number); });
  // A handler that fails later reaches whichever application is alive by then.
  host->application().setURLOpener([](const std::string& url) {
    return DesktopUrlOpener().open(url, [](const Result<void>& handled) {
      if (!handled) Application::shared().urlDidNotOpen();
    });
  });
  return host;
}

DesktopHost::DesktopHost(Size size, double scale) : Host(size, scale) {}

DesktopHost::~DesktopHost() {
  if (!wake_) return;
  RunLoop::main().setWakeUpHandler(nullptr);
  // Another thread may have taken the handler just before.
  wake_->close();
}

void DesktopHost::showBadge(int number) {
  screen_->setTitle(number > 0 ? title_ + " (" + std::to_string(number) + ")" : title_);
}

std::uint32_t DesktopHost::windowId() const { return screen_->windowId(); }

void DesktopHost::run() {
  // Readying the window's pixels is slow on a virtual machine: done here, it overlaps the first
  // layout's wait for the fonts loading on a worker, instead of slowing the first frame's drawing.
  screen_->readyPixels();
  // The screen the launch set up goes to the display before any work the launch posted for later.
  showFrameIfDue();
  while (processEvents(forever)) {
  }
}

bool DesktopHost::processEvents(double maxWaitSeconds) {
  if (closed_) return false;
  SDL_Event event;
  if (waitForEvent(event, std::min(maxWaitSeconds, secondsUntilWork()))) {
    do {
      handle(event);
    } while (!closed_ && SDL_PollEvent(&event) == 1);
  }
  if (closed_) {
    finishBackgroundWork();
    application().terminate();
    return false;
  }
  RunLoop::main().runPending();
  showFrameIfDue();
  return true;
}

double DesktopHost::secondsUntilWork() const {
  const RunLoop& loop = RunLoop::main();
  if (loop.hasPendingTasks()) return 0;
  double wait = forever;
  if (auto due = loop.nextTimerDue()) wait = std::max(*due - loop.now(), 0.0);
  if (window()->needsFrame()) {
    const double sinceFrame = std::chrono::duration<double>(std::chrono::steady_clock::now() - lastFrameShown_).count();
    wait = std::min(wait, std::max(frameInterval - sinceFrame, 0.0));
  }
  return wait;
}

void DesktopHost::handle(const SDL_Event& event) {
  if (event.type == wake_->eventType) {
    wake_->pending = false;
    return;
  }
  switch (event.type) {
    case SDL_QUIT: closed_ = true; break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: closed_ = true; break;
        case SDL_WINDOWEVENT_EXPOSED:
          if (framesShown_ > 0) screen_->showAgain();
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          // The window's pixels go with its old size, when SDL is next asked for them: frames are
          // drawn apart from the window, and copied or stretched into it, before that.
          drawFramesIn(std::nullopt);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST: input_->cancelPress(); break;
        default: break;
      }
      break;
    default: input_->handle(event); break;
  }
}

void DesktopHost::showFrameIfDue() {
  drawFrameIfNeeded();
  // Also a frame drawn outside the loop (a screenshot) is shown.
  if (framesDrawn() == framesShown_) return;
  screen_->show(canvas());
  framesShown_ = framesDrawn();
  lastFrameShown_ = std::chrono::steady_clock::now();
}

}  // namespace kit
