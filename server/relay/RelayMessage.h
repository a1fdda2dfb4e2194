#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "kit/foundation/Result.h"
#include "kit/foundation/Value.h"
#include "server/relay/RelayError.h"

namespace school {

// Whether `object` holds a text under `key` (a seed file's message fields, say).
inline bool hasText(const kit::Value& object, const char* key) { return object.value(key, kit::Value()).is_string(); }

// One message as the relay keeps and hands it out:
//   {"id", "from", "to", "conversation", "chat_type", "timestamp", "body", "ext"}
// "body" holds the kind as "type" (1 text, 2 image, 3 video, 4 location, 5 voice, 6 file,
// 7 command) and that kind's fields, a file as its address on the relay (under the relay's prefix,
// "<prefix>/files/<name>") without the sender's local path; "ext" is the sender's dictionary, or null. The conversation
// is the sender's name at a one-to-one recipient, the recipient's in the sender's own copy, and the group id in a
// group.
struct RelayMessage {
  enum class ChatType { single = 0, group = 1 };

  std::string id;
  std::string from;
  std::string to;
  std::string conversation;
  ChatType chatType = ChatType::single;
  std::int64_t timestamp = 0;  // milliseconds since 1970
  kit::Value body;
  kit::Value ext;

  kit::Value toJson() const;
  bool isCommand() const;
  // The message as its sender's own mailbox keeps it: a one-to-one conversation is named by its
  // other side there, the recipient.
  RelayMessage senderCopy() const;

  // A client's message, checked field by field and keeping only the fields the relay knows;
  // the sender and the conversation are left for the relay to set. A missing timestamp is
  // `nowMilliseconds`. `attachmentPrefix` is the relay's own prefix, under which its files are.
  static kit::Result<RelayMessage, RelayError> fromClient(const kit::Value& json, std::int64_t nowMilliseconds,
                                                          std::string_view attachmentPrefix);

  // The checked form of a body, or nothing when it is not a valid body of its kind.
  static std::optional<kit::Value> checkedBody(const kit::Value& body, std::string_view attachmentPrefix);

  // Message ids come from the clients: short, printable, nothing that could break a log line.
  static bool isValidId(const std::string& id);

  // Bodies of the service's own messages.
  static kit::Value textBody(std::string text);
  static kit::Value commandBody(std::string action);
};

}  // namespace school
