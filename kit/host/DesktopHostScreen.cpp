#include "kit/host/DesktopHostScreen.h"

#include <SDL.h>

#include "kit/gfx/Canvas.h"
#include "kit/host/DesktopHost.h"
#include "kit/host/X11ErrorPolicy.h"

namespace kit {

DesktopHostScreen::VideoSubsystem::VideoSubsystem() {
  passStaleWindowMessageErrors();
  initialized = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

DesktopHostScreen::VideoSubsystem::~VideoSubsystem() {
  if (initialized) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void DesktopHostScreen::WindowRelease::operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }

void DesktopHostScreen::RendererRelease::operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }

void DesktopHostScreen::TextureRelease::operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }

Result<std::unique_ptr<DesktopHostScreen>> DesktopHostScreen::open(const std::string& title, int pixelWidth,
                                                                   int pixelHeight) {
  std::unique_ptr<DesktopHostScreen> screen(new DesktopHostScreen);
  auto failed = [](const char* step) {
    return failure(Error::described(kDesktopHostErrorDomain, std::string(step) + ": " + SDL_GetError()));
  };
  if (!screen->video_.initialized) return failed("cannot start SDL video");
  // Frames are drawn on the CPU, so OpenGL (for the renderer or behind the window surface) would
  // only add a driver to start, slowly, and to trust; the environment's SDL settings still win.
  SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  screen->window_.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, pixelWidth,
                                         pixelHeight, SDL_WINDOW_SHOWN));
  if (!screen->window_) return failed("cannot open the window");
  screen->renderer_.reset(SDL_CreateRenderer(screen->window_.get(), -1, 0));
  if (!screen->renderer_) return failed("cannot draw in the window");
  // Cairo's native-endian ARGB32 is SDL's packed ARGB8888.
  screen->texture_.reset(SDL_CreateTexture(screen->renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STREAMING, pixelWidth, pixelHeight));
  if (!screen->texture_) return failed("cannot make the frame texture");
  SDL_SetTextureBlendMode(screen->texture_.get(), SDL_BLENDMODE_NONE);
  // Typed text arrives as text events whether or not a field is focused; the window decides.
  SDL_StartTextInput();
  return screen;
}

DesktopHostScreen::~DesktopHostScreen() = default;

std::uint32_t DesktopHostScreen::windowId() const { return SDL_GetWindowID(window_.get()); }

void DesktopHostScreen::setTitle(const std::string& title) { SDL_SetWindowTitle(window_.get(), title.c_str()); }

void DesktopHostScreen::show(Canvas& frame) {
  SDL_UpdateTexture(texture_.get(), nullptr, frame.pixelData(), frame.stride());
  showAgain();
}

void DesktopHostScreen::showAgain() {
  SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, nullptr);
  SDL_RenderPresent(renderer_.get());
}

Point DesktopHostScreen::pointAt(int x, int y, Size size) const {
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_.get(), &width, &height);
  if (width <= 0 || height <= 0) return {};
  return {x * size.width / width, y * size.height / height};
}

}  // namespace kit
