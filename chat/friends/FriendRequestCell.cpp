/*
 * Lays out a friend-request row in a 56-point cell: avatar, nickname, remark and a state button
 * whose look comes from FriendStateButton. Only a request that is neither added nor waiting gets
 * the tap action that calls accept.
 */
#include "chat/friends/FriendRequestCell.h"

#include <string>
#include <utility>

#include "chat/AvatarImage.h"
#include "chat/friends/FriendStateButton.h"
#include "chat/friends/ReceivedFriendRequest.h"
#include "core/helpers/FuncPublic.h"
#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"

namespace {

std::shared_ptr<kit::Label> label(kit::Rect frame, std::string text, double size, kit::Color color) {
  auto made = std::make_shared<kit::Label>(frame);
  made->setFont(kit::Font::system(size));
  made->setTextColor(color);
  made->setText(std::move(text));
  return made;
}

}  // namespace

FriendRequestCell::FriendRequestCell(const ReceivedFriendRequest& request, double width, int row,
                                     std::function<void(kit::Button&)> accept) {
  setBackgroundColor(kit::Color::clearColor());
  const auto content = contentView();
  // A 36-point avatar at y 10 leaves 10 points above and below it in the 56-point row.
  auto avatar = std::make_shared<kit::ImageView>(kit::Rect{15, 10, 36, 36});
  avatar->setCornerRadius(5);
  avatar->setClipsToBounds(true);
  showAvatar(*avatar, request.headerpic, FuncPublic::setUhead(request.sex));
  content->addSubview(avatar);
  content->addSubview(label({61, 8, 200, 20}, request.nickname, 15, kit::Color::blackColor()));
  remarkLabel_ = label({61, 28, 200, 20}, request.remark.empty() ? defaultRemark : request.remark, 13,
                       kit::Color::lightGrayColor());
  content->addSubview(remarkLabel_);

  // A 50-point width at width - 62 leaves 12 points on the right. A y of 15 centres the 26-point
  // height: (56 - 26) / 2 = 15.
  stateButton_ = std::make_shared<kit::Button>(kit::Rect{width - 62, 15, 50, 26});
  stateButton_->setFont(kit::Font::system(12));
  // The tag carries the row index back to the accept handler, which looks the request up by it.
  stateButton_->setTag(row);
  switch (request.flag) {
    case ReceivedFriendRequest::flagAdded:
      FriendStateButton::showSettled(*stateButton_, FriendStateButton::added);
      break;
    case ReceivedFriendRequest::flagWaiting:
      FriendStateButton::showSettled(*stateButton_, FriendStateButton::waiting);
      break;
    // Any other flag, an unknown one included, offers 接受, and this is the only case that wires
    // accept.
    default:
      FriendStateButton::showOffer(*stateButton_, acceptTitle);
      stateButton_->addTarget(
          [accept = std::move(accept)](kit::Control& control) { accept(static_cast<kit::Button&>(control)); },
          kit::ControlEvent::touchUpInside);
  }
  content->addSubview(stateButton_);
}
