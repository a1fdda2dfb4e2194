/*
 * Turns a message into the one-line text shown under a conversation's name. Text has its emoji
 * codes converted, a big emotion and each media kind get a bracketed label, and a command gives an
 * empty string.
 */
#include "chat/conversations/MessageDigest.h"

#include "services/chatkit/EmojiConverter.h"

bool MessageDigest::isBigExpression(const kit::Value& ext) {
  if (!ext.is_object()) return false;
  const auto flag = ext.find(bigExpressionKey);
  // A missing key, null or false does not count as the flag; any other value, such as true, does.
  return flag != ext.end() && !flag->is_null() && *flag != false;
}

std::string MessageDigest::text(const services::Message& message) {
  using services::MessageBodyType;
  const auto& content = message.content;
  switch (content.bodyType) {
    case MessageBodyType::text:
      if (isBigExpression(content.ext)) return "[动画表情]";
      return services::EmojiConverter::codesToEmoji(content.text);
    case MessageBodyType::image: return "[图片]";
    case MessageBodyType::video: return "[视频]";
    case MessageBodyType::location: return "[地址]";
    case MessageBodyType::voice: return "[语音]";
    case MessageBodyType::file: return "[文件]";
    case MessageBodyType::command: break;
  }
  return {};
}
