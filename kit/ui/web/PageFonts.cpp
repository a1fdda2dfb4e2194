#include "kit/ui/web/PageFonts.h"

#include <cmath>

#include "kit/gfx/TextLayout.h"

namespace kit::web {

PageFonts::PageFonts() = default;
PageFonts::~PageFonts() = default;

std::uintptr_t PageFonts::add(double size, bool bold, bool underline, PageFontMetrics& metrics) {
  auto added = std::make_unique<Entry>();
  added->font = bold ? Font::bold(size) : Font::system(size);
  added->underline = underline;
  const Font& font = added->font;
  metrics.ascent = static_cast<int>(std::lround(font.ascender()));
  metrics.descent = static_cast<int>(std::lround(-font.descender()));
  metrics.height = static_cast<int>(std::lround(font.lineHeight()));
  metrics.xHeight = static_cast<int>(std::lround(font.ascender() / 2));
  entries_.push_back(std::move(added));
  return entries_.size();
}

void PageFonts::remove(std::uintptr_t handle) {
  if (handle >= 1 && handle <= entries_.size()) entries_[handle - 1].reset();
}

PageFonts::Entry* PageFonts::entry(std::uintptr_t handle) {
  if (handle < 1 || handle > entries_.size()) return nullptr;
  return entries_[handle - 1].get();
}

TextLayout& PageFonts::layoutFor(Entry& entry, const std::string& text) {
  if (!entry.layout) {
    entry.layout = std::make_unique<TextLayout>(std::string(), entry.font);
    entry.layout->setLineBreakMode(LineBreakMode::clip);
  }
  entry.layout->setText(text);
  std::vector<TextRun> runs;
  if (entry.underline) runs.push_back({.start = 0, .length = text.size(), .underline = true});
  entry.layout->setRuns(std::move(runs));
  return *entry.layout;
}

int PageFonts::widthOf(const std::string& text, std::uintptr_t handle) {
  Entry* found = entry(handle);
  if (!found || text.empty()) return 0;
  return static_cast<int>(std::ceil(layoutFor(*found, text).measure({0, 0}).width));
}

void PageFonts::draw(Canvas& canvas, const std::string& text, std::uintptr_t handle, Color color, Point origin) {
  Entry* found = entry(handle);
  if (!found || text.empty()) return;
  TextLayout& layout = layoutFor(*found, text);
  layout.setColor(color);
  // One line, never wrapped: the engine has already broken the text where it should.
  const Size size = layout.measure({0, 0});
  layout.draw(canvas, {origin, {size.width + 1, size.height}});
}

void PageFonts::forgetLayouts() {
  for (auto& slot : entries_) {
    if (slot) slot->layout.reset();
  }
}

}  // namespace kit::web
