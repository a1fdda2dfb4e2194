/*
 * Checks and rebuilds messages that come from clients and from the service. fromClient validates
 * the envelope and hands the body to checkedBody. checkedBody dispatches on the body's numeric
 * type and rebuilds the body from known fields only, so unknown keys never reach a mailbox. A file
 * body must point at the relay's own attachment address. textBody and commandBody build the same
 * shapes for the service, and fromClient never sets the sender or the conversation.
 */
#include "server/relay/RelayMessage.h"

#include <cmath>

#include "server/relay/RelayAttachmentAddress.h"
#include "server/relay/RelayNames.h"

namespace school {
namespace {

// These are the numbers in a body's "type"; checkedBody accepts only 1 to 7.
enum BodyType : int { text = 1, image = 2, video = 3, location = 4, voice = 5, file = 6, command = 7 };

// An absent key counts as valid, so optional text fields default to empty through stringField.
bool isTextOrAbsent(const kit::Value& object, const char* key) {
  const auto found = object.find(key);
  return found == object.end() || found->is_string();
}

std::string stringField(const kit::Value& object, const char* key) { return object.value(key, std::string()); }

// A sender's own file path means nothing to anybody else and is dropped; the file itself must be
// one the relay keeps, so that a receiver fetches it from the service and nowhere else.
std::optional<kit::Value> fileBody(const kit::Value& body, int type, std::string_view attachmentPrefix) {
  // For example, {"type": 2, "remote_url": "<prefix>/files/<name>.jpg", "local_path": "…"} becomes
  // {"type": 2, "remote_url": …, "duration": 0}, with the local path gone and the duration
  // defaulted.
  if (!isTextOrAbsent(body, "remote_url")) return std::nullopt;
  const std::string remoteUrl = stringField(body, "remote_url");
  if (!isRelayAttachmentAddress(remoteUrl, attachmentPrefix)) return std::nullopt;
  std::int64_t duration = 0;
  if (const auto found = body.find("duration"); found != body.end()) {
    // A negative or non-integer duration refuses the whole message instead of falling back to 0.
    if (!found->is_number_integer() || found->get<std::int64_t>() < 0) return std::nullopt;
    duration = found->get<std::int64_t>();
  }
  return kit::Value{{"type", type}, {"remote_url", remoteUrl}, {"duration", duration}};
}

std::optional<kit::Value> locationBody(const kit::Value& body) {
  const auto latitude = body.find("latitude");
  const auto longitude = body.find("longitude");
  if (latitude == body.end() || longitude == body.end() || !latitude->is_number() || !longitude->is_number() ||
      !isTextOrAbsent(body, "address")) {
    return std::nullopt;
  }
  const double lat = latitude->get<double>();
  const double lon = longitude->get<double>();
  // Latitude 91 or longitude -181 is refused, as is any infinite or NaN value.
  if (!std::isfinite(lat) || !std::isfinite(lon) || std::abs(lat) > 90 || std::abs(lon) > 180) return std::nullopt;
  return kit::Value{
      {"type", location}, {"latitude", lat}, {"longitude", lon}, {"address", stringField(body, "address")}};
}

}  // namespace

kit::Value RelayMessage::toJson() const {
  return kit::Value{{"id", id},
                    {"from", from},
                    {"to", to},
                    {"conversation", conversation},
                    {"chat_type", static_cast<int>(chatType)},
                    {"timestamp", timestamp},
                    {"body", body},
                    {"ext", ext}};
}

// A body without a type reads as 0, which is not a command.
bool RelayMessage::isCommand() const { return body.value("type", 0) == command; }

RelayMessage RelayMessage::senderCopy() const {
  RelayMessage copy = *this;
  // In a one-to-one chat, the sender's copy is filed under the recipient as its conversation; a
  // group message keeps its conversation unchanged.
  if (chatType == ChatType::single) copy.conversation = to;
  return copy;
}

std::optional<kit::Value> RelayMessage::checkedBody(const kit::Value& body, std::string_view attachmentPrefix) {
  if (!body.is_object()) return std::nullopt;
  const auto type = body.find("type");
  if (type == body.end() || !type->is_number_integer()) return std::nullopt;
  const std::int64_t typeNumber = type->get<std::int64_t>();
  // The range is checked before the cast to int, so a huge number cannot wrap into a valid type.
  if (typeNumber < text || typeNumber > command) return std::nullopt;
  switch (static_cast<int>(typeNumber)) {
    case text:
      if (!isTextOrAbsent(body, "text")) return std::nullopt;
      return kit::Value{{"type", text}, {"text", stringField(body, "text")}};
    case image:
    case video:
    case voice:
    case file: return fileBody(body, static_cast<int>(typeNumber), attachmentPrefix);
    case location: return locationBody(body);
    case command:
      // A command needs a non-empty action; its other keys are dropped.
      if (!isTextOrAbsent(body, "action") || stringField(body, "action").empty()) return std::nullopt;
      return kit::Value{{"type", command}, {"action", stringField(body, "action")}};
    default: return std::nullopt;
  }
}

kit::Result<RelayMessage, RelayError> RelayMessage::fromClient(const kit::Value& json, std::int64_t nowMilliseconds,
                                                               std::string_view attachmentPrefix) {
  if (!json.is_object()) return kit::failure(RelayError::invalidMessage);
  const auto chatType = json.find("chat_type");
  if (chatType == json.end() || !chatType->is_number_integer()) return kit::failure(RelayError::invalidMessage);
  const std::int64_t chatTypeNumber = chatType->get<std::int64_t>();
  // Chat type 2 gets its own refusal so it is told apart from a malformed value; any number other
  // than 0 or 1 is invalid.
  if (chatTypeNumber == 2) return kit::failure(RelayError::unsupportedChatType);  // chat rooms
  if (chatTypeNumber != 0 && chatTypeNumber != 1) return kit::failure(RelayError::invalidMessage);

  RelayMessage message;
  message.chatType = static_cast<ChatType>(chatTypeNumber);
  if (!isTextOrAbsent(json, "id") || !isTextOrAbsent(json, "to")) return kit::failure(RelayError::invalidMessage);
  message.id = stringField(json, "id");
  message.to = stringField(json, "to");
  if (!isValidId(message.id) || !isValidRelayName(message.to)) {
    return kit::failure(RelayError::invalidMessage);
  }

  // Without a client timestamp the message is stamped with the given now; a non-negative client
  // value is kept as sent.
  message.timestamp = nowMilliseconds;
  if (const auto timestamp = json.find("timestamp"); timestamp != json.end()) {
    if (!timestamp->is_number_integer() || timestamp->get<std::int64_t>() < 0) {
      return kit::failure(RelayError::invalidMessage);
    }
    message.timestamp = timestamp->get<std::int64_t>();
  }
  auto body = checkedBody(json.value("body", kit::Value()), attachmentPrefix);
  if (!body) return kit::failure(RelayError::invalidMessage);
  message.body = std::move(*body);
  // ext is passed through unchanged when it is an object; an absent ext stays null.
  message.ext = json.value("ext", kit::Value());
  if (!message.ext.is_null() && !message.ext.is_object()) return kit::failure(RelayError::invalidMessage);
  return message;
}

bool RelayMessage::isValidId(const std::string& id) {
  // An id is 1 to 64 bytes with no space, control character or DEL; bytes of 0x80 and above pass,
  // so UTF-8 ids are accepted.
  if (id.empty() || id.size() > 64) return false;
  for (const unsigned char c : id) {
    if (c < 0x21 || c == 0x7f) return false;
  }
  return true;
}

// This is the same shape checkedBody produces for a text body, so service messages and client
// messages look alike in a mailbox.
kit::Value RelayMessage::textBody(std::string text) {
  return kit::Value{{"type", BodyType::text}, {"text", std::move(text)}};
}

kit::Value RelayMessage::commandBody(std::string action) {
  return kit::Value{{"type", BodyType::command}, {"action", std::move(action)}};
}

}  // namespace school
