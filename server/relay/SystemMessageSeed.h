#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "kit/foundation/Result.h"
#include "kit/foundation/Value.h"

namespace school {

class Relay;

// A message the service sends as the school would: from a reserved sender to one messaging user,
// with the extension fields the application reads.
struct SystemMessage {
  std::string from;  // "admin", "kindergarten" or "user"
  std::string to;    // a messaging user name
  std::string text;
  kit::Value ext;                    // {"code", "res", "title", "flag"}
  std::chrono::milliseconds age{0};  // sent this long before the service first listened
};

// System messages kept as demo data: a JSON array of {"from", "to", "text", "ext"} and, to tell them
// in their order, an optional "minutes_ago".
class SystemMessageSeed {
 public:
  // The demo messages' file in a seed folder.
  static constexpr const char* demoFileName = "system_messages.json";
  // Begins a link ("res") to a page of the service itself, whose port is known only once it listens.
  static constexpr std::string_view originPlaceholder = "{origin}";

  // The array under "system_messages" of a seed file; a missing file holds none, and a file that
  // does not read says why.
  static kit::Result<std::vector<SystemMessage>> read(const std::filesystem::path& file);
  // The array itself; `origin` names where it came from in the error.
  static kit::Result<std::vector<SystemMessage>> parse(const kit::Value& messages, const std::string& origin);
  // `message` with a link that begins with the placeholder begun with `origin` instead.
  static SystemMessage withOrigin(SystemMessage message, const std::string& origin);
  // Puts each message in its user's mailbox; answers how many could not be sent.
  static std::size_t send(const std::vector<SystemMessage>& messages, Relay& relay);

 private:
  SystemMessageSeed() = delete;
};

}  // namespace school
