#include "kit/host/DesktopHostScreen.h"

#include <SDL.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <memory>

#include "kit/gfx/Canvas.h"
#include "kit/host/DesktopHost.h"
#include "kit/host/X11ErrorPolicy.h"

namespace kit {

namespace {

struct SurfaceRelease {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

// The frame is opaque (drawn over black), so a window without alpha takes its words as they are:
// named in the window's own format, the frame goes over in one copy instead of pixel by pixel.
std::uint32_t framePixelFormat(std::uint32_t windowFormat) {
  return windowFormat == SDL_PIXELFORMAT_RGB888 ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
}

// The window's pixels are fresh memory, which the first frame would otherwise fault in a page at a
// time: a thousand faults for a phone-sized window, slow on a virtual machine. One call makes the
// pages (where the system cannot, the frame faults them in as before); a virtual machine still
// maps each page into the process at its first touch, which one read a page does here.
void readyPages(const SDL_Surface& surface) {
  const auto pageSize = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto pixels = reinterpret_cast<std::uintptr_t>(surface.pixels);
  const auto start = pixels & ~(pageSize - 1);
  const auto end = pixels + std::size_t(surface.pitch) * surface.h;
  madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE);
  // Only the pixels are read: the page they start in may begin with another allocation.
  std::uint8_t touched = *static_cast<const volatile std::uint8_t*>(surface.pixels);
  for (auto page = start + pageSize; page < end; page += pageSize)
    touched ^= *reinterpret_cast<const volatile std::uint8_t*>(page);
  (void)touched;
}

// A window of either 32-bit format, which needs no locking, takes a frame of its size word for word.
bool takesFrameWords(const SDL_Surface& window, int width, int height) {
  const std::uint32_t format = window.format->format;
  return (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) && window.w == width &&
         window.h == height && !SDL_MUSTLOCK(&window);
}

// Such a window takes the frame's words as they are, row by row. SDL's own blit would copy the same
// bytes, but sets itself up slowly at its first use, which is the first frame.
bool copyRows(Canvas& frame, SDL_Surface& window) {
  if (!takesFrameWords(window, frame.pixelWidth(), frame.pixelHeight())) return false;
  const std::uint8_t* source = frame.pixelData();
  auto* target = static_cast<std::uint8_t*>(window.pixels);
  if (source == target) return true;
  const std::size_t rowBytes = std::size_t(window.w) * 4;
  for (int y = 0; y < window.h; ++y) {
    std::memcpy(target + std::size_t(y) * window.pitch, source + std::size_t(y) * frame.stride(), rowBytes);
  }
  return true;
}

// Any other window: SDL converts the frame to the window's format, and stretches it, as a renderer
// would, should the window have another size than the frame.
void convert(Canvas& frame, SDL_Surface& window) {
  // Cairo's native-endian ARGB32 is SDL's packed ARGB8888; the frame's pixels are only borrowed.
  const std::unique_ptr<SDL_Surface, SurfaceRelease> framePixels(SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint8_t*>(frame.pixelData()), frame.pixelWidth(), frame.pixelHeight(), 32, frame.stride(),
      framePixelFormat(window.format->format)));
  if (!framePixels) return;
  SDL_SetSurfaceBlendMode(framePixels.get(), SDL_BLENDMODE_NONE);
  if (framePixels->w == window.w && framePixels->h == window.h) {
    SDL_BlitSurface(framePixels.get(), nullptr, &window, nullptr);
  } else {
    SDL_BlitScaled(framePixels.get(), nullptr, &window, nullptr);
  }
}

}  // namespace

DesktopHostScreen::VideoSubsystem::VideoSubsystem() {
  passStaleWindowMessageErrors();
  initialized = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

DesktopHostScreen::VideoSubsystem::~VideoSubsystem() {
  if (initialized) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void DesktopHostScreen::WindowRelease::operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }

Result<std::unique_ptr<DesktopHostScreen>> DesktopHostScreen::open(const std::string& title, int pixelWidth,
                                                                   int pixelHeight) {
  std::unique_ptr<DesktopHostScreen> screen(new DesktopHostScreen);
  auto failed = [](const char* step) {
    return failure(Error::described(kDesktopHostErrorDomain, std::string(step) + ": " + SDL_GetError()));
  };
  if (!screen->video_.initialized) return failed("cannot start SDL video");
  // Frames are drawn on the CPU, so OpenGL behind the window surface would only add a driver to
  // start, slowly, and to trust; the environment's SDL settings still win.
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  screen->window_.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, pixelWidth,
                                         pixelHeight, SDL_WINDOW_SHOWN));
  if (!screen->window_) return failed("cannot open the window");
  const SDL_Surface* windowSurface = SDL_GetWindowSurface(screen->window_.get());
  if (windowSurface == nullptr) return failed("cannot draw in the window");
  // Typed text arrives as text events whether or not a field is focused; the window decides.
  SDL_StartTextInput();
  return screen;
}

DesktopHostScreen::~DesktopHostScreen() = default;

std::uint32_t DesktopHostScreen::windowId() const { return SDL_GetWindowID(window_.get()); }

void DesktopHostScreen::setTitle(const std::string& title) { SDL_SetWindowTitle(window_.get(), title.c_str()); }

std::optional<BorrowedPixels> DesktopHostScreen::pixelsToDrawIn(int width, int height) const {
  SDL_Surface* windowSurface = SDL_GetWindowSurface(window_.get());
  if (windowSurface == nullptr || !takesFrameWords(*windowSurface, width, height)) return std::nullopt;
  return BorrowedPixels{static_cast<std::uint8_t*>(windowSurface->pixels), width, height, windowSurface->pitch};
}

void DesktopHostScreen::show(Canvas& frame) {
  // Asked each frame: SDL makes the surface anew when the window's size changed.
  SDL_Surface* windowSurface = SDL_GetWindowSurface(window_.get());
  if (windowSurface == nullptr) return;
  if (!copyRows(frame, *windowSurface)) convert(frame, *windowSurface);
  showAgain();
}

void DesktopHostScreen::readyPixels() {
  if (const SDL_Surface* windowSurface = SDL_GetWindowSurface(window_.get())) readyPages(*windowSurface);
}

void DesktopHostScreen::showAgain() { SDL_UpdateWindowSurface(window_.get()); }

Point DesktopHostScreen::pointAt(int x, int y, Size size) const {
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_.get(), &width, &height);
  if (width <= 0 || height <= 0) return {};
  return {x * size.width / width, y * size.height / height};
}

}  // namespace kit
