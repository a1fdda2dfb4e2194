/*
 * Reads demo chat messages from a seed file's "chat_messages" array and sends them through the
 * relay as their senders. read rejects the whole file on one malformed entry, while send carries
 * on past failures and counts them.
 */
#include "server/relay/ChatMessageSeed.h"

#include <optional>
#include <utility>

#include "kit/foundation/Log.h"
#include "server/SchoolError.h"
#include "server/relay/Relay.h"
#include "server/relay/RelayError.h"
#include "server/relay/RelayMessage.h"
#include "server/relay/SeedArray.h"

namespace school {

namespace {

// A message of the file, or nothing when it names no sender, no text, not exactly one of a user
// and a group, or an age that is no whole number of minutes.
std::optional<ChatMessage> parseMessage(const kit::Value& message) {
  if (!message.is_object() || !hasText(message, "from") || !hasText(message, "text")) return std::nullopt;
  const bool toUser = hasText(message, "to");
  const bool toGroup = hasText(message, "group");
  // A message naming both a user and a group, or neither, is refused, so each message has exactly
  // one target.
  if (toUser == toGroup) return std::nullopt;
  const auto age = seedMessageAge(message);
  if (!age) return std::nullopt;
  // For a group message, `to` holds the group id and `toGroup` is set.
  return ChatMessage{message["from"].get<std::string>(), message[toGroup ? "group" : "to"].get<std::string>(), toGroup,
                     message["text"].get<std::string>(), *age};
}

}  // namespace

kit::Result<std::vector<ChatMessage>> ChatMessageSeed::read(const std::filesystem::path& file) {
  const auto messages = KIT_TRY(readSeedArray(file, "chat_messages"));
  std::vector<ChatMessage> parsed;
  for (const auto& message : messages) {
    auto one = parseMessage(message);
    // One bad entry fails the whole file, and the error names the file's path.
    if (!one) {
      return kit::failure(schoolError(file.string() + ": a chat message needs \"from\", \"text\" and one of \"to\" and "
                                                      "\"group\", and a whole \"minutes_ago\" if any"));
    }
    parsed.push_back(std::move(*one));
  }
  return parsed;
}

std::size_t ChatMessageSeed::send(const std::vector<ChatMessage>& messages, Relay& relay) {
  std::size_t failed = 0;
  for (const auto& message : messages) {
    const auto body = RelayMessage::textBody(message.text);
    // Group messages go through postToGroup, which refuses a sender outside the group unless it is
    // a reserved sender. One-to-one messages go through sendSystemMessage, which needs no session.
    // Both send no ext and are back-dated by the message's age.
    const auto sent = message.toGroup ? relay.postToGroup(message.from, message.to, body, {}, message.age)
                                      : relay.sendSystemMessage(message.from, message.to, body, {}, message.age);
    // A failure is logged and counted, and the next message is still sent.
    if (!sent) {
      kit::log("demo chat message from ", message.from, " to ", message.to, " not sent: ", textOf(sent.error()));
      ++failed;
    }
  }
  return failed;
}

}  // namespace school
