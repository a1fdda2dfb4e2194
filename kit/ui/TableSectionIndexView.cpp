/*
 * Draws the section index titles as a vertically centred column of equal-height entries and turns
 * touches on it into index callbacks. setTitles builds one centred bold text layout per title.
 * entryHeight and blockTop are recomputed from the bounds on each call, so draw and indexAt agree
 * on where each entry lies. While a touch lasts, the tracking background shows and each new index
 * is reported once, until the touch ends or is cancelled.
 */
#include "kit/ui/TableSectionIndexView.h"

#include <algorithm>
#include <cmath>

#include "kit/gfx/Canvas.h"

namespace kit {
namespace {

// Caps each entry, so a few titles stay bunched in the middle instead of spreading over the whole
// height.
constexpr double maximumEntryHeight = 16;

}  // namespace

TableSectionIndexView::TableSectionIndexView(std::function<void(int index)> onSelect)
    : onSelect_(std::move(onSelect)) {}

void TableSectionIndexView::setTitles(const std::vector<std::string>& titles) {
  layouts_.clear();
  layouts_.reserve(titles.size());
  for (const auto& title : titles) {
    TextLayout& layout = layouts_.emplace_back(title, Font::bold(11));
    layout.setAlignment(TextAlignment::center);
    layout.setColor(textColor_);
  }
  setNeedsDisplay();
}

void TableSectionIndexView::setTextColor(Color color) {
  textColor_ = color;
  for (auto& layout : layouts_) layout.setColor(color);
  setNeedsDisplay();
}

void TableSectionIndexView::setIdleBackgroundColor(Color color) {
  idleBackground_ = color;
  setBackgroundColor(color);
}

double TableSectionIndexView::entryHeight() const {
  if (layouts_.empty()) return 0;
  // Example: a 400-high view with 10 titles gives min(16, 40) = 16; with 30 titles it gives 13.33.
  return std::min(maximumEntryHeight, bounds().height() / static_cast<double>(layouts_.size()));
}

double TableSectionIndexView::blockTop() const {
  // Example: height 400 and 10 entries of 16 make a 160-high block starting at 120.
  return (bounds().height() - entryHeight() * static_cast<double>(layouts_.size())) / 2;
}

int TableSectionIndexView::indexAt(double y) const {
  if (layouts_.empty()) return -1;
  // Example: with top 120 and entry 16, y = 150 gives floor(1.875) = 1. Touches above or below the
  // block clamp to the first or last entry.
  int index = static_cast<int>(std::floor((y - blockTop()) / entryHeight()));
  return std::clamp(index, 0, static_cast<int>(layouts_.size()) - 1);
}

void TableSectionIndexView::draw(Canvas& canvas) {
  double entry = entryHeight();
  double y = blockTop();
  for (const auto& layout : layouts_) {
    // The text box is capped at the entry height and centred within it.
    double textHeight = std::min(entry, layout.font().lineHeight());
    canvas.drawText(layout, {0, y + (entry - textHeight) / 2, bounds().width(), textHeight});
    y += entry;
  }
}

bool TableSectionIndexView::preventsAncestorGesture(const GestureRecognizer&) const { return true; }

void TableSectionIndexView::track(const Touch& touch) {
  int index = indexAt(touch.locationInView(this).y);
  // Sliding within one entry reports it only once.
  if (index < 0 || index == lastIndex_) return;
  lastIndex_ = index;
  onSelect_(index);
}

void TableSectionIndexView::setTracking(bool tracking) {
  setBackgroundColor(tracking ? trackingBackground_ : idleBackground_);
  // Resetting lets the next touch report its first entry, even if it is the same one.
  if (!tracking) lastIndex_ = -1;
}

void TableSectionIndexView::touchesBegan(const Touches& touches) {
  setTracking(true);
  // Only the first touch is followed.
  track(touches.front());
}

void TableSectionIndexView::touchesMoved(const Touches& touches) { track(touches.front()); }

void TableSectionIndexView::touchesEnded(const Touches&) { setTracking(false); }

void TableSectionIndexView::touchesCancelled(const Touches&) { setTracking(false); }

}  // namespace kit
