#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "services/Messaging.h"
#include "services/RequestCredentials.h"

namespace kit {
class RunLoop;
}

namespace services {

class MessagingListeners;
class MessagingSession;
class MessagingTransport;

// The messaging client over any transport: sessions, the device's conversations and groups (one
// store file per user in `folder`), listeners and completions on `loop`. As credentials, it lets a
// fetch of one of the service's files in with the logged-in user's session, as the transport's own
// fetches of arriving files are.
class MessagingClient : public Messaging, public RequestCredentials {
 public:
  MessagingClient(std::shared_ptr<MessagingTransport> transport, std::filesystem::path folder, kit::RunLoop& loop);
  ~MessagingClient() override;

  void start(const std::string& appKey, const std::string& pushCertificateName) override;
  std::string version() const override;
  MessagingResult<> login(const std::string& userName, const std::string& password) override;
  void migrateLocalData() override;
  MessagingResult<> logout(bool unbindPushToken) override;
  MessagingResult<> bindPushToken(const kit::Data& deviceToken) override;
  void enterBackground() override;
  void enterForeground() override;
  bool isAutoLoginEnabled() const override;
  void setAutoLoginEnabled(bool enabled) override;
  ConnectionState connectionState() const override;
  bool isLoggedIn() const override;
  std::string currentUserName() const override;

  void addListener(std::weak_ptr<MessagingListener> listener) override;
  void removeListener(const MessagingListener* listener) override;

  std::vector<std::shared_ptr<Conversation>> conversations() override;
  std::shared_ptr<Conversation> conversation(const std::string& chatter, ChatType type, bool createIfMissing) override;
  void removeConversations(const std::vector<std::string>& chatters, bool withMessages) override;
  std::size_t unreadMessagesCount() override;

  void sendMessage(const std::string& to, ChatType chatType, MessageContent content,
                   SendCompletion completion) override;
  void resendMessage(const std::string& messageId, SendCompletion completion) override;
  void sendReadAck(const Message& message) override;

  std::vector<Group> groupsFromLocalDatabase() override;
  kit::Result<std::vector<Group>, MessagingError> fetchGroupsFromServer() override;
  std::optional<Group> group(const std::string& groupId) override;

  PushOptions pushOptions() const override;
  kit::Result<PushOptions, MessagingError> fetchPushOptionsFromServer() override;
  MessagingResult<> updatePushOptions(const PushOptions& options) override;

  void authorize(kit::UrlRequest& request) const override;

 private:
  // The session while the user is logged in; nullptr otherwise.
  std::shared_ptr<MessagingSession> activeSession() const;
  void announceConnection(ConnectionState state);
  void announceConversationListChanged();
  // Hands a message that is stored as delivering (unless it is a command) to the transport.
  void transmit(const std::shared_ptr<MessagingSession>& session, Message message, SendCompletion completion);

  const std::shared_ptr<MessagingTransport> transport_;
  const std::filesystem::path folder_;
  kit::RunLoop& loop_;
  const std::shared_ptr<MessagingListeners> listeners_;
  std::atomic<bool> autoLogin_{false};

  mutable std::mutex mutex_;
  std::string appKey_;
  std::string pushCertificateName_;
  kit::Data pushToken_;
  PushOptions pushOptions_;
  std::shared_ptr<MessagingSession> session_;
};

}  // namespace services
