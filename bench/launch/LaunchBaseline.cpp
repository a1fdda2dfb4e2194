// The least a launch can do: open an SDL window, draw one frame of Cairo shapes and Pango text
// into it, show it and quit. bench/launch-trace times the application's first frame against it.
// With --hold it keeps its window open until it is closed or ended, so that the frame can be read
// back from the display (bench/launch-frame).
#include <SDL.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cstdio>
#include <cstring>

#include "kit/host/ProcessUptime.h"

namespace {

constexpr int width = 375;
constexpr int height = 667;
constexpr int scale = 2;

void drawFrame(cairo_t* cairo) {
  cairo_scale(cairo, scale, scale);
  cairo_set_source_rgb(cairo, 1, 1, 1);
  cairo_paint(cairo);
  cairo_set_source_rgb(cairo, 0.3, 0.6, 1);
  cairo_rectangle(cairo, 0, 0, width, 64);
  cairo_fill(cairo);
  PangoLayout* layout = pango_cairo_create_layout(cairo);
  PangoFontDescription* font = pango_font_description_from_string("Noto Sans CJK SC 17px");
  pango_layout_set_font_description(layout, font);
  pango_layout_set_text(layout, "芽芽屋 · Kindergarten", -1);
  cairo_set_source_rgb(cairo, 0.2, 0.2, 0.2);
  cairo_move_to(cairo, 16, 80);
  pango_cairo_show_layout(cairo, layout);
  pango_font_description_free(font);
  g_object_unref(layout);
}

}  // namespace

int main(int argc, char** argv) {
  const bool hold = argc > 1 && std::strcmp(argv[1], "--hold") == 0;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "launch-baseline: %s\n", SDL_GetError());
    return 1;
  }
  // As the application does: a surface drawn on the CPU needs no OpenGL driver started behind it.
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  SDL_Window* window =
      SDL_CreateWindow("baseline", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width * scale, height * scale, 0);
  SDL_Surface* screen = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
  if (screen == nullptr) {
    std::fprintf(stderr, "launch-baseline: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  SDL_LockSurface(screen);
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      static_cast<unsigned char*>(screen->pixels), CAIRO_FORMAT_RGB24, screen->w, screen->h, screen->pitch);
  cairo_t* cairo = cairo_create(surface);
  drawFrame(cairo);
  cairo_destroy(cairo);
  cairo_surface_destroy(surface);
  SDL_UnlockSurface(screen);
  SDL_UpdateWindowSurface(window);
  std::fprintf(stderr, "launch: first frame %.0f ms\n", kit::millisecondsSinceProcessStart());
  for (SDL_Event event; hold && SDL_WaitEvent(&event) == 1 && event.type != SDL_QUIT;) {
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) SDL_UpdateWindowSurface(window);
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
