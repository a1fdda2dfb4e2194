/*
 * Shows a time as a centred, rounded grey tag whose width follows its text. setTimeText stores the
 * text and asks for layout, and layoutSubviews measures the text to size the tag.
 */
#include "services/chatkit/TimeRowCell.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "kit/gfx/TextLayout.h"
#include "kit/ui/Label.h"

namespace services {
namespace {

constexpr double tagHeight = 20;
constexpr double tagPadding = 8;

}  // namespace

TimeRowCell::TimeRowCell()
    : kit::TableViewCell(kit::TableViewCellStyle::standard, reuseIdentifier),
      timeLabel_(std::make_shared<kit::Label>()) {
  setBackgroundColor(kit::Color::clearColor());
  setSelectionStyle(kit::TableViewCellSelectionStyle::none);
  timeLabel_->setFont(kit::Font::system(12));
  timeLabel_->setTextColor(kit::Color::whiteColor());
  timeLabel_->setTextAlignment(kit::TextAlignment::center);
  timeLabel_->setBackgroundColor(kit::Color::rgb(190, 190, 190));
  timeLabel_->setCornerRadius(4);
  timeLabel_->setClipsToBounds(true);
  contentView()->addSubview(timeLabel_);
}

void TimeRowCell::setTimeText(std::string text) {
  timeLabel_->setText(std::move(text));
  setNeedsLayout();
}

void TimeRowCell::layoutSubviews() {
  kit::TableViewCell::layoutSubviews();
  const auto area = contentView()->bounds();
  const auto measured = kit::TextLayout(timeLabel_->text(), timeLabel_->font())
                            .measure({area.width(), std::numeric_limits<double>::infinity()});
  // Rounded up, plus padding on both sides, capped at the row width: a text 40.3 wide gives 41 +
  // 16 = 57.
  const double width = std::min(std::ceil(measured.width) + 2 * tagPadding, area.width());
  // Centred both ways: in the 30-high row, the 20-high tag sits at y = 5.
  timeLabel_->setFrame({(area.width() - width) / 2, (area.height() - tagHeight) / 2, width, tagHeight});
}

}  // namespace services
