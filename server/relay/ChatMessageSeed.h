#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "kit/foundation/Result.h"
#include "kit/foundation/Value.h"

namespace school {

class Relay;

// A chat message kept as demo data: a text from one messaging user to another, or to a group of
// which the sender is a member.
struct ChatMessage {
  std::string from;
  std::string to;  // a messaging user name, or the group id when `toGroup`
  bool toGroup = false;
  std::string text;
  std::chrono::milliseconds age{0};  // sent this long before the service first listened
};

// The demo chat history: a JSON object whose "chat_messages" array holds {"from", "to", "text"}
// for one-to-one messages and {"from", "group", "text"} for group messages, sent in file order,
// each with an optional "minutes_ago".
class ChatMessageSeed {
 public:
  // The demo history's file in a seed folder.
  static constexpr const char* demoFileName = "chat_messages.json";

  // The messages of a seed file; a missing file holds none, and a file that does not read says why.
  static kit::Result<std::vector<ChatMessage>> read(const std::filesystem::path& file);
  // Sends each message as its sender, checked as the relay checks the service's messages;
  // answers how many could not be sent.
  static std::size_t send(const std::vector<ChatMessage>& messages, Relay& relay);

 private:
  ChatMessageSeed() = delete;
};

}  // namespace school
