#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

#include "kit/foundation/Data.h"
#include "kit/gfx/CairoHandles.h"

typedef struct _XDisplay Display;

namespace e2e {

// What a person at the X display does to a program's window, through the server itself: the
// pointer and keys are XTEST input, so the program sees them as it sees a person's. Windows are
// X window ids; positions are window pixels.
class XClient {
 public:
  using WindowId = unsigned long;

  // Throws std::runtime_error when the display does not answer or lacks XTEST.
  explicit XClient(const std::string& displayName);
  ~XClient();
  XClient(const XClient&) = delete;
  XClient& operator=(const XClient&) = delete;

  // The top-level window that process `pid` shows, once it is mapped.
  std::optional<WindowId> windowOf(pid_t pid);
  std::string title(WindowId window);
  void move(WindowId window, int x, int y);

  // A left click at a window pixel, with the window raised and focused first.
  void click(WindowId window, int x, int y);
  // Presses at `from`, holds still for `hold` seconds, moves to `to` step by step and lets go.
  void drag(WindowId window, int fromX, int fromY, int toX, int toY, double hold);
  // Types printable ASCII into the focused window, key by key.
  void type(WindowId window, std::string_view text);
  // The Return key, which sends what a chat-style input holds.
  void pressReturn(WindowId window);
  // What a window manager sends when the window's close button is pressed.
  void close(WindowId window);

  // The window's pixels as an opaque image surface of their own; null when the window is gone.
  kit::CairoSurfaceHandle capture(WindowId window);
  // The same as PNG.
  kit::Data capturePng(WindowId window);

 private:
  void focus(WindowId window);
  void pressKey(unsigned long keysym);
  void settle();

  Display* display_;
};

}  // namespace e2e
