/*
 * Lays out one card-log row: the swipe time (left-aligned) and the card number (right-aligned)
 * share a 30-point band at the top, and the gate photo fills the rest of the row. The constructor
 * builds the views once, and show refills them from a CardLogEntry each time the cell is used.
 */
#include "schoolday/attendance/CardLogCell.h"

#include <utility>

#include "core/helpers/FuncPublic.h"
#include "kit/foundation/Device.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "schoolday/attendance/CardLogEntry.h"
#include "widgets/RowCell.h"

namespace {

constexpr const char* kPhotoPlaceholder = "_placeholder";

}  // namespace

// For a screen 375 wide this gives a row of 243.75, and the photo below it gets 243.75 - 40 =
// 203.75.
double CardLogCell::rowHeight() { return kit::Device::screenWidth() * 0.65; }

CardLogCell::CardLogCell(kit::TableViewCellStyle style, std::string reuseIdentifier)
    : kit::TableViewCell(style, std::move(reuseIdentifier)) {
  setBackgroundColor(kit::Color::clearColor());
  setSelectionStyle(kit::TableViewCellSelectionStyle::none);
  const auto& content = contentView();
  content->setBackgroundColor(kit::Color::clearColor());
  const double width = kit::Device::screenWidth();
  time_ = FuncPublic::createLabel(content, "", {15, 0, width - 30, 30}, 13, false, kit::TextAlignment::left, 1, 0,
                                  kit::Color::grayColor());
  card_ = FuncPublic::createLabel(content, "", {15, 0, width - 30, 30}, 13, false, kit::TextAlignment::right, 1, 0,
                                  kit::Color::grayColor());
  // The same placeholder name is passed again in show, so a reused cell falls back to it for the
  // new picture.
  photo_ = FuncPublic::createImagePath(content, "", kPhotoPlaceholder, {15, 30, width - 30, rowHeight() - 40}, false);
}

void CardLogCell::show(const CardLogEntry& entry) {
  // The time text is shown exactly as the reply gave it.
  time_->setText(FuncPublic::objTostr(entry.do_time));
  card_->setText(FuncPublic::objTostr(entry.card_no));
  showImagePath(*photo_, entry.pic, kPhotoPlaceholder);
}
