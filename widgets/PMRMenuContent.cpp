/*
 * Builds the popup menu's row views from its items. measure first finds the icon column's width
 * and the widest and tallest row across all items, so every row gets one shared size. makeRow then
 * stacks a tap button, a title label, an icon view and a dividing line into each row. make places
 * the rows top to bottom with rowGap between them and sizes the content view to fit the stack.
 */
#include "widgets/PMRMenuContent.h"

#include <algorithm>
#include <cmath>

#include "kit/gfx/Image.h"
#include "kit/gfx/TextLayout.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"

namespace {

constexpr double kIconGap = 8;
constexpr double kRowInset = 5;

// One width and one row height serve the whole menu.
struct Metrics {
  double iconWidth = 0;  // 0 when no row has an icon
  double width = 0;
  double rowHeight = 0;
};

const kit::Font& fontOf(const PMRMenuItem& item, const kit::Font& menuFont) {
  return item.titleFont ? *item.titleFont : menuFont;
}

// Disabled rows without an icon put their title across the full row and ignore the icon column.
bool labelSpansRow(const PMRMenuItem& item) { return !item.enabled() && !item.image; }

Metrics measure(const std::vector<std::shared_ptr<PMRMenuItem>>& items, const kit::Font& menuFont) {
  Metrics metrics;
  for (const auto& item : items) {
    // The widest icon plus kIconGap; e.g. icons 20 and 24 wide give 32.
    if (item->image) metrics.iconWidth = std::max(metrics.iconWidth, item->image->size().width + kIconGap);
  }
  double widest = 0;
  double tallest = 0;
  for (const auto& item : items) {
    // Each title is measured in the font its row will use.
    const kit::Size title = kit::TextLayout(item->title, fontOf(*item, menuFont)).measure({0, 0});
    const double imageHeight = item->image ? item->image->size().height : 0;
    // Rounded up so fractional widths don't cut labels short; titles that span the row don't
    // reserve the icon column.
    widest = std::max(widest, std::ceil(title.width) + (labelSpansRow(*item) ? 0 : metrics.iconWidth));
    // A row's height is its taller part, title or icon, plus kRowInset above and below.
    tallest = std::max(tallest, std::max(std::ceil(title.height), imageHeight) + 2 * kRowInset);
  }
  // E.g. a widest row of 100 gives 100 + 2 × 16 = 132, while a tiny menu still gets 40.
  metrics.width = std::max(PMRMenuContent::minimumSide, widest + 2 * PMRMenuContent::sidePadding);
  metrics.rowHeight = std::max(PMRMenuContent::minimumSide, tallest);
  return metrics;
}

std::shared_ptr<kit::View> makeRow(const PMRMenuItem& item, int index, bool last, const Metrics& metrics,
                                   const kit::Font& menuFont, const std::function<void(kit::Button&)>& tapped) {
  const double width = metrics.width;
  const double height = metrics.rowHeight;
  auto row = std::make_shared<kit::View>(kit::Rect{0, 0, width, height});
  // Only enabled items get a button, so disabled rows take no taps; the tag carries the item's
  // index back through `tapped`.
  if (item.enabled()) {
    auto button = std::make_shared<kit::Button>(kit::Rect{0, 0, width, height});
    button->setTag(index);
    button->setEnabled(item.enabled());
    button->setBackgroundImage(kit::Image::named(PMRMenuContent::lineImage), kit::ControlState::highlighted);
    // The lambda captures `tapped` by value, so it does not depend on the caller's function object
    // staying alive.
    button->addTarget([tapped](kit::Control& sender) { tapped(static_cast<kit::Button&>(sender)); },
                      kit::ControlEvent::touchUpInside);
    row->addSubview(button);
  }
  const double inset = PMRMenuContent::sidePadding;
  if (!item.title.empty()) {
    const kit::Rect frame = labelSpansRow(item)
                                ? kit::Rect{inset, kRowInset, width - 2 * inset, height - 2 * kRowInset}
                                : kit::Rect{metrics.iconWidth + inset, kRowInset, width - metrics.iconWidth - 2 * inset,
                                            height - 2 * kRowInset};
    auto label = std::make_shared<kit::Label>(frame);
    label->setText(item.title);
    label->setFont(fontOf(item, menuFont));
    label->setTextAlignment(item.alignment);
    label->setTextColor(item.foreColor.value_or(kit::Color::whiteColor()));
    // Touches pass through the label and the icon to the button added beneath them.
    label->setUserInteractionEnabled(false);
    row->addSubview(label);
  }
  if (item.image) {
    auto icon =
        std::make_shared<kit::ImageView>(kit::Rect{inset, kRowInset, metrics.iconWidth, height - 2 * kRowInset});
    icon->setImage(item.image);
    // Centred and clipped, so an icon larger than the column is cropped rather than scaled.
    icon->setContentMode(kit::ContentMode::center);
    icon->setClipsToBounds(true);
    icon->setUserInteractionEnabled(false);
    row->addSubview(icon);
  }
  if (!last) {
    // At y = height + 1 the line falls in the rowGap below the row, outside the row's own frame.
    auto line = std::make_shared<kit::ImageView>(kit::Rect{0, height + 1, width - 1, 1});
    line->setImage(kit::Image::named(PMRMenuContent::lineImage));
    row->addSubview(line);
  }
  return row;
}

}  // namespace

std::shared_ptr<kit::View> PMRMenuContent::make(const std::vector<std::shared_ptr<PMRMenuItem>>& items,
                                                const kit::Font& font,
                                                const std::function<void(kit::Button& row)>& tapped) {
  // No items means no view at all.
  if (items.empty()) return nullptr;
  const Metrics metrics = measure(items, font);
  auto content = std::make_shared<kit::View>();
  double y = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const bool last = i + 1 == items.size();
    auto row = makeRow(*items[i], static_cast<int>(i), last, metrics, font, tapped);
    row->setFrame({0, y, metrics.width, metrics.rowHeight});
    content->addSubview(row);
    // No gap follows the last row: three rows of 40 give a content height of 3 × 40 + 2 × 2 = 124.
    y += metrics.rowHeight + (last ? 0 : rowGap);
  }
  content->setFrame({0, 0, metrics.width, y});
  return content;
}
