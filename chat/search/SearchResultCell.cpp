/*
 * Builds one search-result row for a found user: a rounded avatar, the nickname and a bottom
 * hairline. The right side depends on `user.isFriend()`. A friend gets a grey "added" label.
 * Anyone else gets an offer button whose touch hands the button to `add`. The button's tag lets
 * that handler recover the row.
 */
#include "chat/search/SearchResultCell.h"

#include <string>
#include <utility>

#include "chat/AvatarImage.h"
#include "chat/friends/FriendStateButton.h"
#include "chat/search/FoundUser.h"
#include "core/helpers/FuncPublic.h"
#include "kit/gfx/Image.h"
#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"

SearchResultCell::SearchResultCell(const FoundUser& user, double width, int row,
                                   std::function<void(kit::Button&)> add) {
  const auto content = contentView();
  auto avatar = std::make_shared<kit::ImageView>(kit::Rect{15, 10, 36, 36});
  avatar->setCornerRadius(5);
  // The avatar is clipped to a 5-point corner radius.
  avatar->setClipsToBounds(true);
  showAvatar(*avatar, user.headerpic, FuncPublic::setUhead(user.sex));
  content->addSubview(avatar);
  auto name = std::make_shared<kit::Label>(kit::Rect{61, 0, 200, rowHeight});
  name->setFont(kit::Font::system(15));
  name->setTextColor(kit::Color::blackColor());
  name->setText(user.nickname);
  content->addSubview(name);
  // The hairline is the row's last point, drawn across the full given width.
  auto line = std::make_shared<kit::ImageView>(kit::Rect{0, rowHeight - 1, width, 1});
  line->setImage(kit::Image::named("line"));
  content->addSubview(line);

  // For a friend the constructor returns here, so `addButton_` stays null.
  if (user.isFriend()) {
    auto added = std::make_shared<kit::Label>(kit::Rect{width - 65, 15, 50, 26});
    added->setFont(kit::Font::system(13));
    added->setTextColor(kit::Color::lightGrayColor());
    added->setText(FriendStateButton::added);
    content->addSubview(added);
    return;
  }
  addButton_ = std::make_shared<kit::Button>(kit::Rect{width - 70, 12, 55, 32});
  addButton_->setFont(kit::Font::system(13));
  // The tag is the row plus `buttonTagBase`. Subtracting `buttonTagBase` gives the row back; for
  // example, row 2 is tagged `buttonTagBase + 2`.
  addButton_->setTag(row + buttonTagBase);
  FriendStateButton::showOffer(*addButton_, addTitle);
  // The closure takes ownership of `add` and casts the reporting control back to the Button it was
  // attached to.
  addButton_->addTarget([add = std::move(add)](kit::Control& control) { add(static_cast<kit::Button&>(control)); },
                        kit::ControlEvent::touchUpInside);
  content->addSubview(addButton_);
}
