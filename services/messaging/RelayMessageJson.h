#pragma once

#include <optional>

#include "kit/foundation/Value.h"
#include "services/messaging/Group.h"
#include "services/messaging/Message.h"
#include "services/messaging/PushOptions.h"
#include "services/messaging/ReadAck.h"

namespace services {

// Messages, groups and push options as the school service's relay writes them in JSON:
//   message {"id", "from", "to", "conversation", "chat_type", "timestamp", "body", "ext"}, the
//   body {"type"} with its kind's fields ("text"; "remote_url", "duration" (a file stays where
//   the relay keeps it: no device's own path travels);
//   "latitude", "longitude", "address"; "action");
//   a read receipt in the mailbox {"kind": "read_ack", "from", "message_id"};
//   group {"group_id", "subject", "owner", "members"}; push options {"no_disturb_status"}.

// What a client sends: the relay sets the sender and the conversation itself.
kit::Value relayJsonOf(const Message& message);
// A message the relay handed out; nothing when it is malformed or names no valid sender or
// conversation.
std::optional<Message> messageFromRelayJson(const kit::Value& json);
// A receipt the relay handed out; nothing when the entry is not one or names no valid sender.
std::optional<ReadAck> readAckFromRelayJson(const kit::Value& json);
std::optional<Group> groupFromRelayJson(const kit::Value& json);

kit::Value relayJsonOf(const PushOptions& options);
std::optional<PushOptions> pushOptionsFromRelayJson(const kit::Value& json);

}  // namespace services
