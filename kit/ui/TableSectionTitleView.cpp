/*
 * Builds a section title view whose label style and placement depend on the kind. Plain kinds get
 * a grey bar background and a label filling the height. Grouped kinds get a one-line grey label
 * set near the group's edge.
 */
#include "kit/ui/TableSectionTitleView.h"

#include <algorithm>
#include <cmath>

namespace kit {
namespace {

constexpr double margin = 15;
constexpr double groupedGap = 6;  // between a grouped title and its group
constexpr Color plainBar = Color::rgb(247, 247, 247);
constexpr Color groupedGrey = Color::rgb(109, 109, 114);

}  // namespace

TableSectionTitleView::TableSectionTitleView(Kind kind, std::string title)
    : kind_(kind), label_(std::make_shared<Label>()) {
  label_->setText(std::move(title));
  bool plain = kind == Kind::plainHeader || kind == Kind::plainFooter;
  if (plain) {
    setBackgroundColor(plainBar);
    label_->setFont(Font::bold(14));
  } else {
    label_->setFont(Font::system(13));
    label_->setTextColor(groupedGrey);
  }
  addSubview(label_);
}

void TableSectionTitleView::layoutSubviews() {
  const Rect& b = bounds();
  // The width is kept non-negative when the bounds are narrower than both margins.
  double width = std::max(0.0, b.width() - 2 * margin);
  double line = std::ceil(label_->font().lineHeight());
  switch (kind_) {
    case Kind::plainHeader:
    case Kind::plainFooter: label_->setFrame({margin, 0, width, b.height()}); break;
    case Kind::groupedHeader:
      label_->setFrame({margin, std::max(0.0, b.height() - groupedGap - line), width, line});
      break;
    // A grouped footer sits groupedGap below the group above it.
    case Kind::groupedFooter: label_->setFrame({margin, groupedGap, width, line}); break;
  }
}

}  // namespace kit
