#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "kit/foundation/Result.h"
#include "kit/gfx/Geometry.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace kit {

class Canvas;

// DesktopHost's SDL side: the video subsystem, a fixed-size window, SDL's software renderer and
// a texture of the frame's pixel size that each new frame is uploaded to.
class DesktopHostScreen {
 public:
  // SDL's reason when the window cannot be made.
  static Result<std::unique_ptr<DesktopHostScreen>> open(const std::string& title, int pixelWidth, int pixelHeight);
  ~DesktopHostScreen();
  DesktopHostScreen(const DesktopHostScreen&) = delete;
  DesktopHostScreen& operator=(const DesktopHostScreen&) = delete;

  std::uint32_t windowId() const;
  void setTitle(const std::string& title);

  // Uploads a frame (Cairo's premultiplied ARGB32, drawn over black so opaque) and shows it.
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
  struct RendererRelease {
    void operator()(SDL_Renderer* renderer) const;
  };
  struct TextureRelease {
    void operator()(SDL_Texture* texture) const;
  };

  DesktopHostScreen() = default;

  // Released in reverse: the texture before its renderer, the video subsystem last.
  VideoSubsystem video_;
  std::unique_ptr<SDL_Window, WindowRelease> window_;
  std::unique_ptr<SDL_Renderer, RendererRelease> renderer_;
  std::unique_ptr<SDL_Texture, TextureRelease> texture_;
};

}  // namespace kit
