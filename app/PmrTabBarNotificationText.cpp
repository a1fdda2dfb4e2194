#include "app/PmrTabBarNotificationText.h"

#include "core/helpers/FuncPublic.h"
#include "core/records/UserModel.h"
#include "core/text/ObjectForKey.h"
#include "kit/foundation/LocalizedStrings.h"
#include "services/messaging/Message.h"

using services::ChatType;
using services::MessageBodyType;

std::string PmrTabBarNotificationText::messageText(const services::Message& message) {
  const auto& content = message.content;
  switch (content.bodyType) {
    case MessageBodyType::text:
      if (content.ext.is_object() && content.ext.contains(bigExpressionKey)) return bigExpressionText;
      return content.text;
    case MessageBodyType::image: return kit::localizedString("message.image");
    case MessageBodyType::video: return kit::localizedString("message.video");
    case MessageBodyType::location: return kit::localizedString("message.location");
    case MessageBodyType::voice: return kit::localizedString("message.voice");
    default: return kit::localizedString("receiveMessage");
  }
}

std::string PmrTabBarNotificationText::displayName(const services::Message& message, const std::string& nameSource,
                                                   const std::string& currentUserName) {
  switch (message.chatType) {
    case ChatType::single: {
      const auto user = UserModel::findWithEaseName(nameSource);
      return user ? user->nickname() : std::string();
    }
    case ChatType::chatRoom: {
      const std::string room = chatRoomName(message.conversationId, currentUserName);
      return room.empty() ? std::string() : message.from + "(" + room + ")";
    }
    case ChatType::group: return {};
  }
  return {};
}

std::string PmrTabBarNotificationText::alertBody(const std::string& displayName, const std::string& text) {
  return FuncPublic::isEmpty(displayName) ? text : displayName + ":" + text;
}

std::string PmrTabBarNotificationText::formatted(const std::string& format, const std::string& argument) {
  std::string text = format;
  if (const auto at = text.find("%@"); at != std::string::npos) text.replace(at, 2, argument);
  return text;
}

std::string PmrTabBarNotificationText::chatRoomName(const std::string& roomId, const std::string& currentUserName) {
  // The chat kit keeps the rooms the user joined, room id to name, per messaging user.
  const kit::Value rooms = FuncPublic::GetDefaultInfo("OnceJoinedChatrooms_" + currentUserName);
  return FuncPublic::objTostr(objectForKey(rooms, roomId));
}
