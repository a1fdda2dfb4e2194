#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "kit/foundation/Result.h"
#include "kit/gfx/Geometry.h"

struct SDL_Window;

namespace kit {

class Canvas;
struct BorrowedPixels;

// DesktopHost's SDL side: the video subsystem and a fixed-size window, whose own surface each new
// frame is drawn in or, where it cannot be, copied into. The canvas already holds the frame, so
// the screen keeps no copy of its own.
class DesktopHostScreen {
 public:
  // SDL's reason when the window cannot be made.
  static Result<std::unique_ptr<DesktopHostScreen>> open(const std::string& title, int pixelWidth, int pixelHeight);
  ~DesktopHostScreen();
  DesktopHostScreen(const DesktopHostScreen&) = delete;
  DesktopHostScreen& operator=(const DesktopHostScreen&) = delete;

  std::uint32_t windowId() const;
  void setTitle(const std::string& title);

  // The window's own pixels, when a frame of `width` by `height` pixels can be drawn straight in
  // them: they stay valid until the window's size changes.
  std::optional<BorrowedPixels> pixelsToDrawIn(int width, int height) const;
  // Readies the window's pixels for a first frame, which then writes them at full speed.
  void readyPixels();
  // Shows a frame (Cairo's premultiplied ARGB32, drawn over black so opaque), copied into the
  // window unless it was drawn in the window's own pixels.
  void show(Canvas& frame);
  // Shows the last frame again, as after the window was uncovered.
  void showAgain();

  // A position in window coordinates, as mouse events give it, in points of a screen of `size`.
  Point pointAt(int x, int y, Size size) const;

 private:
  struct VideoSubsystem {
    VideoSubsystem();
    ~VideoSubsystem();
    VideoSubsystem(const VideoSubsystem&) = delete;
    VideoSubsystem& operator=(const VideoSubsystem&) = delete;
    bool initialized;
  };
  struct WindowRelease {
    void operator()(SDL_Window* window) const;
  };

  DesktopHostScreen() = default;

  // Released in reverse: the window before the video subsystem.
  VideoSubsystem video_;
  std::unique_ptr<SDL_Window, WindowRelease> window_;
};

}  // namespace kit
