#pragma once

#include <string>

namespace services {
struct Message;
}

// The words of the tab shell's local notifications and group alerts.
class PmrTabBarNotificationText {
 public:
  static constexpr const char* bigExpressionKey = "em_is_big_expression";
  static constexpr const char* bigExpressionText = "[动画表情]";
  static constexpr const char* friendRequestText = "收到一个好友请求";

  // What a chat message says, by the kind of its body.
  static std::string messageText(const services::Message& message);
  // Who heads the notification, by the message's kind of chat: the cached nickname of
  // `nameSource` in a one-to-one chat (a user not cached yet gives none and is fetched), the
  // sender and the room in a chat room, nobody in a group. `currentUserName` is the messaging
  // user whose joined rooms are looked up.
  static std::string displayName(const services::Message& message, const std::string& nameSource,
                                 const std::string& currentUserName);
  // "name:text", or the text alone without a name.
  static std::string alertBody(const std::string& displayName, const std::string& text);
  // A localised format with one "%@" filled in.
  static std::string formatted(const std::string& format, const std::string& argument);

 private:
  PmrTabBarNotificationText() = delete;

  static std::string chatRoomName(const std::string& roomId, const std::string& currentUserName);
};
