/*
 * Shows one member in the group-detail grid as a square picture over a one-line centered name,
 * both made on first use. showMember looks the member's user up in the user cache for the picture.
 * When no user is cached, it uses the placeholder that setUhead picks from the user's sex. The
 * name shown is the member's remark. layoutSubviews places whichever parts exist.
 */
#include "chat/groups/GroupChatDetailCollectionViewCell.h"

#include <string>

#include "chat/groups/GroupChatUser.h"
#include "core/helpers/FuncPublic.h"
#include "core/records/UserModel.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "widgets/RowCell.h"

namespace {

constexpr kit::Color kNameColor = kit::Color::rgb(115, 114, 114);

}  // namespace

GroupChatDetailCollectionViewCell::GroupChatDetailCollectionViewCell() { setBackgroundColor(kit::Color::whiteColor()); }

std::shared_ptr<kit::ImageView> GroupChatDetailCollectionViewCell::imageView() {
  if (auto existing = imageView_.lock()) return existing;
  auto image = std::make_shared<kit::ImageView>();
  image->setContentMode(kit::ContentMode::scaleAspectFill);
  image->setCornerRadius(5);
  image->setClipsToBounds(true);
  contentView()->addSubview(image);
  imageView_ = image;
  // The view is made without a frame, so a layout pass is requested to give it one.
  setNeedsLayout();
  return image;
}

std::shared_ptr<kit::Label> GroupChatDetailCollectionViewCell::titleLabel() {
  if (auto existing = titleLabel_.lock()) return existing;
  auto label = std::make_shared<kit::Label>();
  label->setFont(kit::Font::system(14));
  label->setTextColor(kNameColor);
  label->setTextAlignment(kit::TextAlignment::center);
  label->setNumberOfLines(1);
  contentView()->addSubview(label);
  titleLabel_ = label;
  setNeedsLayout();
  return label;
}

void GroupChatDetailCollectionViewCell::showMember(const GroupChatUser& member) {
  const auto user = UserModel::findWithEaseName(member.easemob_username());
  // A member with no cached user gets an empty path, and setUhead is given an empty sex for the
  // placeholder.
  showImagePath(*imageView(), user ? user->headerpic() : std::string(),
                FuncPublic::setUhead(user ? user->sex() : std::string()));
  titleLabel()->setText(member.remark());
}

void GroupChatDetailCollectionViewCell::layoutSubviews() {
  kit::CollectionViewCell::layoutSubviews();
  const kit::Size size = bounds().size;
  // The picture is a square whose side is imageShare of the cell's height, centered across the
  // cell's width.
  const double side = imageShare * size.height;
  if (const auto image = imageView_.lock()) image->setFrame({(size.width - side) / 2, 0, side, side});
  // The name takes the full width below the picture, down to the cell's bottom.
  if (const auto label = titleLabel_.lock()) label->setFrame({0, side, size.width, size.height - side});
}
