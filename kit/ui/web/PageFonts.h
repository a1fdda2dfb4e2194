#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kit/gfx/Color.h"
#include "kit/gfx/Font.h"
#include "kit/gfx/Geometry.h"

namespace kit {
class Canvas;
class TextLayout;
}  // namespace kit

namespace kit::web {

// Metrics of a page font in CSS pixels (one pixel one point), as the layout engine wants them.
struct PageFontMetrics {
  int height = 0;
  int ascent = 0;
  int descent = 0;
  int xHeight = 0;
};

// The fonts a page asked for, by handle (1 and up), each measuring and drawing runs of text in
// one line. Text layouts are made on the thread that first uses them; forgetLayouts() lets a
// page built on a worker go on to the main thread.
class PageFonts {
 public:
  PageFonts();
  ~PageFonts();
  PageFonts(const PageFonts&) = delete;
  PageFonts& operator=(const PageFonts&) = delete;

  std::uintptr_t add(double size, bool bold, bool underline, PageFontMetrics& metrics);
  void remove(std::uintptr_t handle);

  int widthOf(const std::string& text, std::uintptr_t handle);
  void draw(Canvas& canvas, const std::string& text, std::uintptr_t handle, Color color, Point origin);

  void forgetLayouts();

 private:
  struct Entry {
    Font font;
    bool underline = false;
    std::unique_ptr<TextLayout> layout;
  };
  Entry* entry(std::uintptr_t handle);
  TextLayout& layoutFor(Entry& entry, const std::string& text);

  std::vector<std::unique_ptr<Entry>> entries_;  // handle - 1; removed fonts leave an empty slot
};

}  // namespace kit::web
