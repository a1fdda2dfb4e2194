/*
 * Draws one row of the label list as two stacked labels that share the row's height: the label's
 * name in black above its member count in grey. `show` fills both labels from a cached or
 * downloaded GroupingModel each time the cell is reused.
 */
#include "chat/labels/GroupingCell.h"

#include <utility>

#include "chat/labels/GroupingModel.h"
#include "core/helpers/FuncPublic.h"
#include "core/text/NumberText.h"
#include "kit/foundation/Device.h"
#include "kit/ui/Label.h"

namespace {

constexpr kit::Color kCountColor = kit::Color::rgb(88, 88, 88);
// With the 66-point row, each label is 33 points tall. The name sits at y 0 and the count at y 33.
constexpr double kLineHeight = GroupingCell::rowHeight / 2;

}  // namespace

GroupingCell::GroupingCell(kit::TableViewCellStyle style, std::string reuseIdentifier)
    : kit::TableViewCell(style, std::move(reuseIdentifier)) {
  setBackgroundColor(kit::Color::clearColor());
  const auto& content = contentView();
  // Both labels start 15 points in and are 81 points narrower than the screen.
  const double width = kit::Device::screenWidth() - 81;
  name_ = FuncPublic::createLabel(content, "", {15, 0, width, kLineHeight}, 15, false, kit::TextAlignment::left, 0, 0,
                                  kit::Color::blackColor());
  count_ = FuncPublic::createLabel(content, "", {15, kLineHeight, width, kLineHeight}, 15, false,
                                   kit::TextAlignment::left, 0, 0, kCountColor);
}

void GroupingCell::show(const GroupingModel& label) {
  name_->setText(FuncPublic::objTostr(label.label_name()));
  // The server's `sum` is text and is turned into an integer before "个人" is appended. For example,
  // "3" shows as "3个人".
  count_->setText(std::to_string(NumberText::integerValue(label.sum())) + "个人");
}
