/*
 * Turns a seed file's "system_messages" array into SystemMessage values, fixes links to the
 * service's own pages once its address is known, and hands the messages to the Relay. read reads
 * the file and parse then checks every entry. withOrigin rewrites one message at a time. send
 * keeps going past failed deliveries and counts them.
 */
#include "server/relay/SystemMessageSeed.h"

#include <utility>

#include "server/SchoolError.h"
#include "server/relay/Relay.h"
#include "server/relay/RelayMessage.h"
#include "server/relay/SeedArray.h"

namespace school {

kit::Result<std::vector<SystemMessage>> SystemMessageSeed::read(const std::filesystem::path& file) {
  const auto messages = KIT_TRY(readSeedArray(file, "system_messages"));
  return parse(messages, file.string());
}

kit::Result<std::vector<SystemMessage>> SystemMessageSeed::parse(const kit::Value& messages,
                                                                 const std::string& origin) {
  const auto fail = [&](const std::string& why) { return kit::failure(schoolError(origin + ": " + why)); };
  // parse is public and may be given any value, not only one that readSeedArray has already
  // checked.
  if (!messages.is_array()) return fail("\"system_messages\" is not an array");
  std::vector<SystemMessage> parsed;
  for (const auto& message : messages) {
    // The first malformed entry fails the whole list, so nothing is kept from a file with one bad
    // entry; an absent "text" becomes empty.
    if (!message.is_object() || !hasText(message, "from") || !hasText(message, "to") ||
        !message.value("ext", kit::Value()).is_object()) {
      return fail("a system message needs \"from\", \"to\" and \"ext\"");
    }
    const auto age = seedMessageAge(message);
    if (!age) return fail("a system message's \"minutes_ago\" is a whole number of at least 0");
    parsed.push_back({message["from"].get<std::string>(), message["to"].get<std::string>(), message.value("text", ""),
                      message["ext"], *age});
  }
  return parsed;
}

SystemMessage SystemMessageSeed::withOrigin(SystemMessage message, const std::string& origin) {
  const auto link = message.ext.find("res");
  if (link != message.ext.end() && link->is_string()) {
    const std::string address = link->get<std::string>();
    if (address.starts_with(originPlaceholder)) *link = origin + address.substr(originPlaceholder.size());
  }
  return message;
}

std::size_t SystemMessageSeed::send(const std::vector<SystemMessage>& messages, Relay& relay) {
  std::size_t failed = 0;
  // A failed send is counted rather than ending the loop, so later messages still reach their
  // mailboxes.
  for (const auto& message : messages) {
    if (!relay.sendSystemMessage(message.from, message.to, RelayMessage::textBody(message.text), message.ext,
                                 message.age)) {
      ++failed;
    }
  }
  return failed;
}

}  // namespace school
