#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "kit/foundation/Data.h"
#include "kit/foundation/Result.h"
#include "kit/gfx/Geometry.h"
#include "kit/ui/Application.h"

namespace kit {

class Canvas;
class Window;
struct BorrowedPixels;

// What every host of the application shares: the Application instance (shared() while the host
// lives), one key window of a size in points at a scale, input delivered at window points as a
// person's touches and typing arrive, and frames drawn into a bitmap through FrameRenderer. It
// sets the device's screen size and scale to its own.
class Host {
 public:
  static constexpr Size defaultSize{375, 667};
  static constexpr double defaultScale = 2;

  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  Application& application() { return application_; }
  const std::shared_ptr<Window>& window() const { return window_; }
  Size size() const { return size_; }
  double scale() const { return scale_; }

  // Touches, at window points; `finger` tells several touches apart.
  void touchBegan(Point location, int finger = 0);
  void touchMoved(Point location, int finger = 0);
  void touchEnded(Point location, int finger = 0);
  void touchCancelled(Point location, int finger = 0);
  // Typing, to the first responder.
  void insertText(const std::string& text);
  void pressReturn();
  void pressBackspace();

  // Draws a frame when one is due (something changed or animates); answers whether it drew.
  // An idle window costs a check and nothing more.
  bool drawFrameIfNeeded();
  // Draws a frame now and answers the bitmap.
  Canvas& drawFrame();
  // The last frame drawn.
  Canvas& canvas() { return *canvas_; }
  // How many frames have been drawn into the bitmap so far.
  std::uint64_t framesDrawn() const { return framesDrawn_; }
  // Runs after each frame drawn, for watching start-up from outside; empty stops it.
  void setFrameObserver(std::function<void()> observer) { frameObserver_ = std::move(observer); }

  // A frame drawn now, as PNG.
  Data pngData();
  Result<void> writePng(const std::string& path);

 protected:
  Host(Size size, double scale);
  ~Host();

  // Frames are drawn from now on in `pixels` (the host's screen's own, say, so that no frame is
  // copied to be shown), or again in the host's own memory when there are none. Either is drawn
  // anew at the next frame.
  void drawFramesIn(const std::optional<BorrowedPixels>& pixels);

 private:
  Size size_;
  double scale_;
  Application application_;
  std::shared_ptr<Window> window_;
  std::unique_ptr<Canvas> canvas_;
  std::uint64_t framesDrawn_ = 0;
  std::function<void()> frameObserver_;
};

}  // namespace kit
