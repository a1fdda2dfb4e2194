/*
 * Gives the record cards a clear, unselectable cell and routes their delete button to the row the
 * cell shows now.
 */
#include "home/records/RecordCell.h"

#include <utility>

#include "core/helpers/FuncPublic.h"
#include "kit/ui/Button.h"

RecordCell::RecordCell() : kit::TableViewCell(kit::TableViewCellStyle::standard, reuseIdentifier) {
  setBackgroundColor(kit::Color::clearColor());
  setSelectionStyle(kit::TableViewCellSelectionStyle::none);
  contentView()->setBackgroundColor(kit::Color::clearColor());
}

void RecordCell::setRow(int row, DeleteAction onDelete) {
  target_->row = row;
  target_->onDelete = std::move(onDelete);
  if (deleteButton_) deleteButton_->setTag(row);
}

std::shared_ptr<kit::Button> RecordCell::addDeleteButton(const std::shared_ptr<kit::View>& parent,
                                                         const std::string& title,
                                                         std::optional<kit::Color> titleColor) {
  deleteButton_ = FuncPublic::createButton(
      parent, title, "blue_del", FuncPublic::ButtonKind::imageBesideTitle, {},
      [target = target_](kit::Control&) {
        if (target->onDelete) target->onDelete(target->row);
      },
      target_->row, titleColor, 13);
  return deleteButton_;
}
