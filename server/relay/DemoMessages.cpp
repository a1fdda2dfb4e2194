/*
 * Gathers the seed folder's demo system messages behind the home messages, along with the chat
 * messages, and orders each kind oldest first. It later sends copies of them with the real origin
 * filled into their links.
 */
#include "server/relay/DemoMessages.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "kit/foundation/Log.h"

namespace school {

kit::Result<DemoMessages> DemoMessages::read(const std::filesystem::path& seedFolder,
                                             std::vector<SystemMessage> homeMessages) {
  // A failing read of either seed file stops at once with that file's error.
  auto systemMessages = KIT_TRY(SystemMessageSeed::read(seedFolder / SystemMessageSeed::demoFileName));
  auto chatMessages = KIT_TRY(ChatMessageSeed::read(seedFolder / ChatMessageSeed::demoFileName));
  DemoMessages demo;
  demo.systemMessages_ = std::move(homeMessages);
  demo.systemMessages_.insert(demo.systemMessages_.end(), std::make_move_iterator(systemMessages.begin()),
                              std::make_move_iterator(systemMessages.end()));
  demo.chatMessages_ = std::move(chatMessages);
  // Sent oldest first, so that each mailbox takes them in the order their story happened.
  const auto olderFirst = [](const auto& one, const auto& other) { return one.age > other.age; };
  std::ranges::stable_sort(demo.systemMessages_, olderFirst);
  std::ranges::stable_sort(demo.chatMessages_, olderFirst);
  return demo;
}

void DemoMessages::send(Relay& relay, const std::string& origin) const {
  std::vector<SystemMessage> systemMessages;
  systemMessages.reserve(systemMessages_.size());
  // The origin goes into copies, so the kept messages still hold the placeholder.
  for (const auto& message : systemMessages_) systemMessages.push_back(SystemMessageSeed::withOrigin(message, origin));
  // All system messages are sent before any chat message.
  if (const auto failed = SystemMessageSeed::send(systemMessages, relay)) {
    kit::log("school service: ", failed, " demo system messages could not be sent");
  }
  if (const auto failed = ChatMessageSeed::send(chatMessages_, relay)) {
    kit::log("school service: ", failed, " demo chat messages could not be sent");
  }
}

}  // namespace school
