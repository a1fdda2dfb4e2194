#pragma once

#include <filesystem>
#include <memory>

#include "services/messaging/MessagingClient.h"

namespace services {

class MessagingHub;

// The messaging client connected to a hub in this process, keeping each user's conversations in
// `folder` (one store file per user) so that they outlive the client.
class InProcessMessaging final : public MessagingClient {
 public:
  InProcessMessaging(std::shared_ptr<MessagingHub> hub, std::filesystem::path folder, kit::RunLoop& loop);
};

}  // namespace services
