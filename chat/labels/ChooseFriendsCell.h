/*
 * Declares the picker row, with its reuse identifier, row height and the two check-box images that
 * show() chooses between by the model's state.
 */
#pragma once

#include <memory>
#include <string>

#include "kit/ui/TableViewCell.h"

namespace kit {
class ImageView;
class Label;
}  // namespace kit

struct ChooseFriendsModel;

// A row of the friend picker: the check box, then the avatar, the name and the type mark.
class ChooseFriendsCell : public kit::TableViewCell {
 public:
  // The picker registers and dequeues this cell under this identifier, so both must use the same
  // string.
  static constexpr const char* reuseIdentifier = "choosefriendscellid";
  static constexpr double rowHeight = 56;
  static constexpr const char* checkedImage = "g_check_b";
  static constexpr const char* uncheckedImage = "g_check_a";

  ChooseFriendsCell(kit::TableViewCellStyle style, std::string reuseIdentifier);

  void show(const ChooseFriendsModel& model);

  // Each accessor locks a weak reference and returns null once the content view has released that
  // view.
  std::shared_ptr<kit::ImageView> checkBox() const { return checkBox_.lock(); }
  std::shared_ptr<kit::ImageView> iconView() const { return iconView_.lock(); }
  std::shared_ptr<kit::Label> nameLabel() const { return nameLabel_.lock(); }
  std::shared_ptr<kit::Label> remarkLabel() const { return remarkLabel_.lock(); }

 private:
  // Weak, because the content view's subviews own these views.
  std::weak_ptr<kit::ImageView> checkBox_;
  std::weak_ptr<kit::ImageView> iconView_;
  std::weak_ptr<kit::Label> nameLabel_;
  std::weak_ptr<kit::Label> remarkLabel_;
};
