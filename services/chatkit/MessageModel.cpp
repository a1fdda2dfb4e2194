/*
 * Builds a row model from a message, copying its text and read flag; the sender side is set only
 * when a non-empty current user name equals the message's sender.
 */
#include "services/chatkit/MessageModel.h"

#include <utility>

namespace services {

MessageModel::MessageModel(Message message, const std::string& currentUserName)
    : text(message.content.text),
      isReadAcked(message.isReadAcked),
      message_(std::move(message)),
      isSender_(!currentUserName.empty() && message_.from == currentUserName) {}

}  // namespace services
