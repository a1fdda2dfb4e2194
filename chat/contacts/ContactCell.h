#pragma once

#include <memory>
#include <string>

#include "kit/ui/TableViewCell.h"

namespace kit {
class ImageView;
class Label;
}  // namespace kit

class FriendModel;

// One friend of the address book: avatar, name and, for staff, the type mark after the name.
class ContactCell : public kit::TableViewCell {
 public:
  static constexpr const char* reuseIdentifier = "ContactCell";
  static constexpr double rowHeight = 56;

  ContactCell(kit::TableViewCellStyle style, std::string reuseIdentifier);

  void show(const FriendModel& person);

  const std::shared_ptr<kit::ImageView>& headImage() const { return headImage_; }
  const std::shared_ptr<kit::Label>& nameLab() const { return nameLab_; }
  // Empty for a parent.
  const std::shared_ptr<kit::Label>& typeLab() const { return typeLab_; }

 private:
  void showImage(const std::string& path, const std::string& placeholder);

  std::shared_ptr<kit::ImageView> headImage_;
  std::shared_ptr<kit::Label> nameLab_;
  std::shared_ptr<kit::Label> typeLab_;
};
