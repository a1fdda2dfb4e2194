/*
 * Draws one row of the message tab. The constructor lays out the avatar, name, time, digest,
 * unread badge and separator once, against the screen width. loadDataInfo fills them from a
 * ListedConversation. It takes the name and avatar from the group cache, the reserved senders or
 * the user cache, depending on the kind of conversation. The digest and time come from the latest
 * message read when the list was sorted, so the row reads no messages itself.
 */
#include "chat/conversations/MsgCell.h"

#include <utility>

#include "chat/AvatarImage.h"
#include "chat/conversations/MessageDigest.h"
#include "chat/conversations/ReservedSenders.h"
#include "chat/groups/GroupChat.h"
#include "core/helpers/FuncPublic.h"
#include "core/records/UserModel.h"
#include "kit/foundation/Device.h"
#include "kit/gfx/Image.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "services/chatkit/MessageTimeText.h"
#include "services/messaging/Conversation.h"
#include "widgets/AppColors.h"

namespace {

constexpr kit::Color kNameColor = kit::Color::rgb(88, 88, 88);
constexpr kit::Color kDetailColor = kit::Color::rgb(160, 160, 160);

std::shared_ptr<kit::Label> makeLabel(kit::Rect frame, double fontSize, kit::Color color) {
  auto label = std::make_shared<kit::Label>(frame);
  label->setFont(kit::Font::system(fontSize));
  label->setTextColor(color);
  return label;
}

}  // namespace

MsgCell::MsgCell(kit::TableViewCellStyle style, std::string reuseIdentifier)
    : kit::TableViewCell(style, std::move(reuseIdentifier)) {
  const double width = kit::Device::screenWidth();
  headImage_ = std::make_shared<kit::ImageView>(kit::Rect{10, 12, 42, 42});
  headImage_->setCornerRadius(5);
  headImage_->setClipsToBounds(true);
  // The name stops 124 points before the right edge to leave room for the time. On a 375-wide
  // screen the name spans 62 to 251 and the right-aligned time label spans 160 to 360.
  nickLab_ = makeLabel({62, 12, width - 186, 20}, 15, kNameColor);
  timeLab_ = makeLabel({width - 215, 12, 200, 20}, 11, kDetailColor);
  timeLab_->setTextAlignment(kit::TextAlignment::right);
  contentlab_ = makeLabel({62, 35, width - 76, 20}, 13, kDetailColor);
  // The 16-point badge overlaps the avatar's top right corner, which ends at x 52. It starts
  // hidden, showing zero.
  numlab_ = makeLabel({43, 10, 16, 16}, 9, kit::Color::whiteColor());
  numlab_->setTextAlignment(kit::TextAlignment::center);
  numlab_->setBackgroundColor(app_colors::badgeColor);
  numlab_->setText("0");
  numlab_->setHidden(true);
  auto separator = std::make_shared<kit::ImageView>(kit::Rect{0, 65, width, 1});
  separator->setImage(kit::Image::named("line"));
  for (const auto& view : {std::shared_ptr<kit::View>(headImage_), std::shared_ptr<kit::View>(nickLab_),
                           std::shared_ptr<kit::View>(timeLab_), std::shared_ptr<kit::View>(contentlab_),
                           std::shared_ptr<kit::View>(numlab_), std::shared_ptr<kit::View>(separator)}) {
    contentView()->addSubview(view);
  }
}

void MsgCell::loadDataInfo(const ListedConversation& listed, int /*ids*/) {
  const auto& conversation = *listed.conversation;
  FuncPublic::setLabel(numlab_, static_cast<unsigned>(conversation.unreadMessagesCount()));
  const auto& id = conversation.chatter();
  // Groups are checked before the reserved senders, so a group id is never taken for a system
  // channel. Every other id falls through to the user cache.
  if (conversation.type() == services::ChatType::group) {
    showGroup(id);
  } else if (const auto* sender = ReservedSender::find(id)) {
    nickLab_->setText(sender->name);
    showImage("", sender->icon);
  } else {
    showUser(id);
  }
  // A conversation without messages gets an empty digest and time, which clears whatever a reused
  // cell showed before.
  contentlab_->setText(listed.latest ? MessageDigest::text(*listed.latest) : "");
  timeLab_->setText(listed.latest ? services::MessageTimeText::text(listed.latest->timestamp) : "");
}

// An uncached group shows no name now; its download posts the list's redraw.
void MsgCell::showGroup(const std::string& groupId) {
  const auto group = GroupChat::groupDetail(groupId);
  nickLab_->setText(group ? group->group_name() : "");
  // An uncached group shows the group placeholder image.
  showImage(group ? group->headerpic() : "", "msg_groupchat");
}

void MsgCell::showUser(const std::string& easeName) {
  const auto user = UserModel::findWithEaseName(easeName);
  nickLab_->setText(user ? user->nickname() : "");
  // A cached user's placeholder follows the recorded sex; an unknown sender gets the plain u_head
  // image.
  if (user) {
    showImage(user->headerpic(), FuncPublic::setUhead(user->sex()));
  } else {
    showImage("", "u_head");
  }
}

void MsgCell::showImage(const std::string& path, const std::string& placeholder) {
  showAvatar(*headImage_, path, placeholder);
}
