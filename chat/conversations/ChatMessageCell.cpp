/*
 * Sets the sender's name and avatar on each chat bubble after the kit sets the message model.
 * Reserved senders use their fixed name and icon. Other senders come from the user cache, and in a
 * group a cached member's remark replaces the nickname.
 */
#include "chat/conversations/ChatMessageCell.h"

#include <utility>

#include "chat/AvatarImage.h"
#include "chat/conversations/ReservedSenders.h"
#include "chat/groups/GroupChatUser.h"
#include "core/helpers/FuncPublic.h"
#include "core/records/UserModel.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"

void ChatMessageCell::setModel(std::shared_ptr<services::MessageModel> model) {
  services::MessageCell::setModel(std::move(model));
  // If the model is reset to none, the cell keeps the sender it showed before.
  if (const auto& shown = this->model()) showSender(shown->message());
}

void ChatMessageCell::showSender(const services::Message& message) {
  if (const auto* sender = ReservedSender::find(message.from)) {
    nameLabel()->setText(sender->name);
    showAvatar(*avatarView(), "", sender->icon);
    return;
  }
  // An uncached sender shows no name now; the lookup's arrival redraws the rows.
  const auto user = UserModel::findWithEaseName(message.from);
  nameLabel()->setText(user ? user->nickname() : "");
  showAvatar(*avatarView(), user ? user->headerpic() : "", user ? FuncPublic::setUhead(user->sex()) : "u_head");
  if (message.chatType != services::ChatType::group) return;
  if (const auto member = GroupChatUser::groupUserbyEase(message.from, message.conversationId)) {
    nameLabel()->setText(member->remark());
  }
}
