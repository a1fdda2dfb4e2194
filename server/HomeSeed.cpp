/*
 * Loads the optional demo seed of adverts and system messages from a JSON file and replays those
 * messages through a Relay. read turns a file that cannot be opened into an empty seed, not a
 * failure. It does reject a file whose top level, adverts or system_messages have the wrong shape,
 * and the error names the file. sendSystemMessages walks the messages that read collected.
 */
#include "server/HomeSeed.h"

#include <fstream>

#include "server/SchoolError.h"
#include "server/messaging/Relay.h"
#include "server/messaging/RelayMessage.h"

namespace school {

kit::Result<HomeSeed> HomeSeed::read(const std::filesystem::path& file) {
  HomeSeed seed;
  std::ifstream in(file);
  // With no file to read, the seed keeps no adverts and no messages, and loading still succeeds.
  if (!in) return seed;
  const kit::Value json = kit::Value::parse(in, nullptr, false);
  const auto fail = [&](const std::string& why) { return kit::failure(schoolError(file.string() + ": " + why)); };
  if (!json.is_object()) return fail("not a JSON object");
  // A missing "adverts" becomes an empty object and a missing "system_messages" an empty array, so
  // only a value of the wrong type fails.
  const kit::Value adverts = json.value("adverts", kit::Value::object());
  if (!adverts.is_object()) return fail("\"adverts\" is not an object");
  seed.adverts = adverts;
  const kit::Value messages = json.value("system_messages", kit::Value::array());
  if (!messages.is_array()) return fail("\"system_messages\" is not an array");
  for (const auto& message : messages) {
    // One malformed message fails the whole read; "text" is optional and becomes "" when absent.
    if (!message.is_object() || !message.value("from", kit::Value()).is_string() ||
        !message.value("to", kit::Value()).is_string() || !message.value("ext", kit::Value()).is_object()) {
      return fail("a system message needs \"from\", \"to\" and \"ext\"");
    }
    seed.systemMessages.push_back({message["from"].get<std::string>(), message["to"].get<std::string>(),
                                   message.value("text", ""), message["ext"]});
  }
  return seed;
}

std::size_t HomeSeed::sendSystemMessages(Relay& relay) const {
  std::size_t failed = 0;
  for (const auto& message : systemMessages) {
    if (relay.sendSystemMessage(message.from, message.to, RelayMessage::textBody(message.text), message.ext)) {
      ++failed;
    }
  }
  return failed;
}

}  // namespace school
