#pragma once

#include <optional>

#include "kit/foundation/Value.h"
#include "services/messaging/Group.h"
#include "services/messaging/Message.h"
#include "services/messaging/PushOptions.h"

namespace services {

// Messages, groups and push options as the school service's relay writes them in JSON:
//   message {"id", "from", "to", "conversation", "chat_type", "timestamp", "body", "ext"}, the
//   body {"type"} with its kind's fields ("text"; "remote_url", "duration";
//   "latitude", "longitude", "address"; "action");
//   group {"group_id", "subject", "owner", "members"}; push options {"no_disturb_status"}.

// What a client sends: the relay sets the sender and the conversation itself.
kit::Value relayJsonOf(const Message& message);
// A message the relay handed out; nothing when it is malformed or names no valid sender or
// conversation.
std::optional<Message> messageFromRelayJson(const kit::Value& json);
std::optional<Group> groupFromRelayJson(const kit::Value& json);

kit::Value relayJsonOf(const PushOptions& options);
std::optional<PushOptions> pushOptionsFromRelayJson(const kit::Value& json);

}  // namespace services
