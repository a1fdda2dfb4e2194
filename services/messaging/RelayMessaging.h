#pragma once

#include <filesystem>
#include <string>

#include "services/messaging/MessagingClient.h"
#include "services/messaging/RelayTransport.h"

namespace services {

// The messaging client of the school service's relay, keeping each user's conversations,
// groups and place in the relay's mailbox in `folder` (one store file per user), so that they
// outlive the client. Made on the main thread; listeners and completions run on the main loop.
class RelayMessaging final : public MessagingClient {
 public:
  // `relayUrl`: "messaging"."relay_url" of the settings.
  RelayMessaging(std::string relayUrl, std::filesystem::path folder);
  // `options.stateFolder` is `folder`.
  RelayMessaging(RelayTransport::Options options, std::filesystem::path folder);
};

}  // namespace services
