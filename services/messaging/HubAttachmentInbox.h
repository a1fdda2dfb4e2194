#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "services/messaging/MessagingHub.h"
#include "services/messaging/MessagingInbox.h"

namespace services {

// Stands between the hub and a client's inbox: a received message's file is fetched from the
// hub into the client's own folder before the client sees the message, as the relay's client
// downloads its attachments.
class HubAttachmentInbox final : public MessagingInbox {
 public:
  HubAttachmentInbox(std::shared_ptr<MessagingHub> hub, std::string userName, std::filesystem::path folder,
                     std::weak_ptr<MessagingInbox> inbox);

  void receive(const std::vector<Message>& messages) override;
  void receive(const GroupEvent& event) override;
  void receive(const std::vector<ReadAck>& acks) override;
  void connectionChanged(ConnectionState state) override;
  void loggedInElsewhere() override;

 private:
  // The file's path in the folder; the message keeps no path when the hub refuses it.
  void fetch(Message& message) const;

  const std::shared_ptr<MessagingHub> hub_;
  const std::string userName_;
  const std::filesystem::path folder_;
  const std::weak_ptr<MessagingInbox> inbox_;
};

}  // namespace services
