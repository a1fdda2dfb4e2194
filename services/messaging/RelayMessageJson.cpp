/*
 * Converts between the relay's JSON and Message, ReadAck, Group and PushOptions. The readers are
 * lenient field by field: a missing or wrongly typed field reads as empty or zero. They still
 * reject a whole entry that lacks an id, a valid name or a known body type.
 */
#include "services/messaging/RelayMessageJson.h"

#include <algorithm>
#include <limits>

#include "services/messaging/MessagingUserName.h"

namespace services {
namespace {

// A missing key or one that is not a string reads as "".
std::string textOf(const kit::Value& object, const char* key) {
  const auto found = object.find(key);
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

double numberOf(const kit::Value& object, const char* key) {
  const auto found = object.find(key);
  return found != object.end() && found->is_number() ? found->get<double>() : 0;
}

// Only integers count: 3.5 or "3" read as 0.
std::int64_t integerOf(const kit::Value& object, const char* key) {
  const auto found = object.find(key);
  return found != object.end() && found->is_number_integer() ? found->get<std::int64_t>() : 0;
}

kit::Value bodyOf(const MessageContent& content) {
  // The type is written as the enum's integer, and contentOf checks the same integer range when
  // reading it back.
  kit::Value body{{"type", static_cast<int>(content.bodyType)}};
  switch (content.bodyType) {
    case MessageBodyType::text: body["text"] = content.text; break;
    case MessageBodyType::image:
    case MessageBodyType::video:
    case MessageBodyType::voice:
    case MessageBodyType::file:
      // Where the file lies on this device is nobody else's business.
      body["remote_url"] = content.remoteUrl;
      // The duration is written for every file kind, images and plain files included.
      body["duration"] = content.durationSeconds;
      break;
    case MessageBodyType::location:
      body["latitude"] = content.latitude;
      body["longitude"] = content.longitude;
      body["address"] = content.address;
      break;
    case MessageBodyType::command: body["action"] = content.action; break;
  }
  return body;
}

std::optional<MessageContent> contentOf(const kit::Value& body, const kit::Value& ext) {
  if (!body.is_object()) return std::nullopt;
  const std::int64_t type = integerOf(body, "type");
  // A type outside the range from text to command gives no content, and so no message.
  if (type < static_cast<int>(MessageBodyType::text) || type > static_cast<int>(MessageBodyType::command)) {
    return std::nullopt;
  }
  MessageContent content;
  content.bodyType = static_cast<MessageBodyType>(type);
  content.text = textOf(body, "text");
  content.remoteUrl = textOf(body, "remote_url");
  // Another device's path names nothing here: the receiver keeps its own copy.
  content.localPath.clear();
  // Clamped before narrowing: -5 becomes 0 and 2^40 becomes the largest int.
  content.durationSeconds =
      static_cast<int>(std::clamp<std::int64_t>(integerOf(body, "duration"), 0, std::numeric_limits<int>::max()));
  content.latitude = numberOf(body, "latitude");
  content.longitude = numberOf(body, "longitude");
  content.address = textOf(body, "address");
  content.action = textOf(body, "action");
  // An ext that is not an object becomes null.
  content.ext = ext.is_object() ? ext : kit::Value();
  // Content that isValid() rejects gives no message at all.
  if (!content.isValid()) return std::nullopt;
  return content;
}

}  // namespace

kit::Value relayJsonOf(const Message& message) {
  // No "from" or "conversation" is written here.
  return kit::Value{{"id", message.messageId},
                    {"to", message.to},
                    {"chat_type", static_cast<int>(message.chatType)},
                    {"timestamp", message.timestamp},
                    {"body", bodyOf(message.content)},
                    {"ext", message.content.ext}};
}

std::optional<Message> messageFromRelayJson(const kit::Value& json) {
  if (!json.is_object()) return std::nullopt;
  Message message;
  message.messageId = textOf(json, "id");
  message.from = textOf(json, "from");
  message.to = textOf(json, "to");
  message.conversationId = textOf(json, "conversation");
  const std::int64_t chatType = integerOf(json, "chat_type");
  if (message.messageId.empty() || !isValidMessagingName(message.from) ||
      !isValidMessagingName(message.conversationId) || (chatType != 0 && chatType != 1)) {
    return std::nullopt;
  }
  message.chatType = static_cast<ChatType>(chatType);
  message.timestamp = integerOf(json, "timestamp");
  auto content = contentOf(json.value("body", kit::Value()), json.value("ext", kit::Value()));
  if (!content) return std::nullopt;
  message.content = std::move(*content);
  // A message that arrives from the relay is marked successfully sent.
  message.status = MessageSendStatus::successful;
  return message;
}

std::optional<ReadAck> readAckFromRelayJson(const kit::Value& json) {
  // Only an object whose "kind" is exactly "read_ack" counts as a receipt.
  if (!json.is_object() || textOf(json, "kind") != "read_ack") return std::nullopt;
  ReadAck ack{textOf(json, "from"), textOf(json, "message_id")};
  if (!isValidMessagingName(ack.from) || ack.messageId.empty()) return std::nullopt;
  return ack;
}

std::optional<Group> groupFromRelayJson(const kit::Value& json) {
  if (!json.is_object()) return std::nullopt;
  Group group{textOf(json, "group_id"), textOf(json, "subject"), textOf(json, "owner"), {}};
  // Only the id must be valid; the subject and the owner may be empty.
  if (!isValidMessagingName(group.groupId)) return std::nullopt;
  const kit::Value members = json.value("members", kit::Value());
  // A missing or non-array "members" gives the group with no members.
  if (!members.is_array()) return group;
  for (const auto& member : members) {
    // Member names that are not valid strings are dropped one by one, without failing the group.
    if (member.is_string() && isValidMessagingName(member.get<std::string>())) {
      group.members.push_back(member.get<std::string>());
    }
  }
  return group;
}

kit::Value relayJsonOf(const PushOptions& options) {
  return kit::Value{{"no_disturb_status", static_cast<int>(options.noDisturbStatus)}};
}

std::optional<PushOptions> pushOptionsFromRelayJson(const kit::Value& json) {
  // An entry that is not an object reads as -1 and is rejected like any unknown status.
  const std::int64_t status = json.is_object() ? integerOf(json, "no_disturb_status") : -1;
  if (status != static_cast<int>(PushOptions::NoDisturbStatus::allDay) &&
      status != static_cast<int>(PushOptions::NoDisturbStatus::off)) {
    return std::nullopt;
  }
  return PushOptions{static_cast<PushOptions::NoDisturbStatus>(status)};
}

}  // namespace services
