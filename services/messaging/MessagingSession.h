#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "services/messaging/MessagingInbox.h"

namespace services {

class ConversationStore;
class GroupStore;
class MessagingListeners;

// One login of one user on this client: the user's store on the device, and the inbox where
// the service's messages and events are kept and announced. It ends with a logout or a login
// elsewhere; an ended session keeps nothing more.
class MessagingSession final : public MessagingInbox {
 public:
  // nullptr when the user's store file cannot be opened in `folder`. `userName` must be a valid
  // messaging name: it names the file.
  static std::shared_ptr<MessagingSession> open(const std::filesystem::path& folder, std::string userName,
                                                std::shared_ptr<MessagingListeners> listeners);

  MessagingSession(std::string userName, std::shared_ptr<ConversationStore> conversations,
                   std::shared_ptr<GroupStore> groups, std::shared_ptr<MessagingListeners> listeners);

  const std::string& userName() const { return userName_; }
  const std::shared_ptr<ConversationStore>& conversations() const { return conversations_; }
  GroupStore& groups() const { return *groups_; }

  bool isActive() const { return active_; }
  ConnectionState connectionState() const { return connectionState_; }
  void end();

  void receive(const std::vector<Message>& messages) override;
  void receive(const GroupEvent& event) override;
  void receive(const std::vector<ReadAck>& acks) override;
  void connectionChanged(ConnectionState state) override;
  void loggedInElsewhere() override;

 private:
  void keepGroupChange(const GroupEvent& event);

  const std::string userName_;
  const std::shared_ptr<ConversationStore> conversations_;
  const std::shared_ptr<GroupStore> groups_;
  const std::shared_ptr<MessagingListeners> listeners_;
  std::atomic<bool> active_{true};
  std::atomic<ConnectionState> connectionState_{ConnectionState::connected};
};

}  // namespace services
