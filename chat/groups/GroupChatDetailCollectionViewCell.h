#pragma once

#include <memory>

#include "kit/ui/CollectionViewCell.h"

namespace kit {
class ImageView;
class Label;
}  // namespace kit

class GroupChatUser;

// One member in the group's grid: the cached user's avatar above the member's name in the group.
class GroupChatDetailCollectionViewCell : public kit::CollectionViewCell {
 public:
  static constexpr const char* reuseIdentifier = "GroupChatDetailCellCollectionViewCellID";
  // The avatar's side and the name's height, as parts of the item's height.
  static constexpr double imageShare = 0.65;

  GroupChatDetailCollectionViewCell();

  // A member whose user is not cached yet shows the placeholder; the lookup fetches the user.
  void showMember(const GroupChatUser& member);

  std::shared_ptr<kit::ImageView> imageView();
  std::shared_ptr<kit::Label> titleLabel();

  void layoutSubviews() override;

 private:
  std::weak_ptr<kit::ImageView> imageView_;
  std::weak_ptr<kit::Label> titleLabel_;
};
