#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "kit/foundation/Result.h"
#include "server/relay/ChatMessageSeed.h"
#include "server/relay/SystemMessageSeed.h"

namespace school {

class Relay;

// What a new data folder starts with when the service runs with demo messages: the home seed's
// system messages, then the seed folder's system messages and chat history, in that order, each
// of the two kinds oldest first (by "minutes_ago"), stamped with its age. They
// are read when the service opens, so that a seed that does not read stops it, and sent once it
// listens, so that links to its own pages name the port it really listens on.
class DemoMessages {
 public:
  // The seed folder's messages after `homeMessages`; a file that does not read says why.
  static kit::Result<DemoMessages> read(const std::filesystem::path& seedFolder,
                                        std::vector<SystemMessage> homeMessages);

  // Sends them all, `origin` (e.g. "http://127.0.0.1:8020") standing in the links for the
  // placeholder; logs how many could not be sent.
  void send(Relay& relay, const std::string& origin) const;

 private:
  std::vector<SystemMessage> systemMessages_;
  std::vector<ChatMessage> chatMessages_;
};

}  // namespace school
