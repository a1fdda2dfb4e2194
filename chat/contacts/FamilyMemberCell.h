#pragma once

#include <memory>
#include <string>

#include "kit/ui/TableViewCell.h"

namespace kit {
class ImageView;
class Label;
}  // namespace kit

struct FamilyMember;

// One of the child's family: a parent by name, or a relative with avatar and nickname.
class FamilyMemberCell : public kit::TableViewCell {
 public:
  static constexpr const char* reuseIdentifier = "FamilyMember";

  FamilyMemberCell(kit::TableViewCellStyle style, std::string reuseIdentifier);

  // The row is `width` by `height`.
  void show(const FamilyMember& member, bool asParent, double width, double height);

 private:
  std::shared_ptr<kit::ImageView> avatar_;
  std::shared_ptr<kit::Label> name_;
  std::shared_ptr<kit::ImageView> arrow_;
  std::shared_ptr<kit::ImageView> line_;
};
