#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/foundation/Data.h"
#include "kit/foundation/Result.h"
#include "services/MessagingListener.h"
#include "services/messaging/Conversation.h"
#include "services/messaging/Group.h"
#include "services/messaging/Message.h"
#include "services/messaging/MessageContent.h"
#include "services/messaging/MessagingError.h"
#include "services/messaging/MessagingTypes.h"
#include "services/messaging/PushOptions.h"

namespace services {

// The instant-messaging client: one account's session with the messaging service, its
// conversations kept on the device, its groups and push options.
//
// Every operation may be called from any thread but the blocking ones (login, logout, the server
// fetches and uploads), which wait for the service and so are called off the main thread, as the
// service's own library asked. Listeners and send completions run on the main run loop. The application makes one
// implementation at start-up and hands it on.
class Messaging {
 public:
  using SendCompletion = std::function<void(const Message& message, const MessagingResult<>& sent)>;

  virtual ~Messaging() = default;

  // --- Start-up and session ---

  virtual void start(const std::string& appKey, const std::string& pushCertificateName) = 0;
  virtual std::string version() const = 0;
  // Blocks until the service answers. Logging in again as the current user keeps the session;
  // as another user it ends the current one first.
  virtual MessagingResult<> login(const std::string& userName, const std::string& password) = 0;
  // Brings the logged-in user's local data to the current format; run once after each login.
  virtual void migrateLocalData() = 0;
  virtual MessagingResult<> logout(bool unbindPushToken) = 0;
  virtual MessagingResult<> bindPushToken(const kit::Data& deviceToken) = 0;
  virtual void enterBackground() = 0;
  virtual void enterForeground() = 0;
  // Whether the client may log the last user in by itself at start-up (reported through
  // MessagingListener::autoLoginFinished).
  virtual bool isAutoLoginEnabled() const = 0;
  virtual void setAutoLoginEnabled(bool enabled) = 0;
  virtual ConnectionState connectionState() const = 0;
  virtual bool isLoggedIn() const = 0;
  // The logged-in user's messaging name; empty when logged out.
  virtual std::string currentUserName() const = 0;

  // Adding the same listener twice adds it once.
  virtual void addListener(std::weak_ptr<MessagingListener> listener) = 0;
  virtual void removeListener(const MessagingListener* listener) = 0;

  // --- Conversations (from the device; empty when logged out) ---

  virtual std::vector<std::shared_ptr<Conversation>> conversations() = 0;
  // The conversation with `chatter` (a user name or a group id); nullptr when there is none and
  // `createIfMissing` is false. An existing conversation keeps its own type.
  virtual std::shared_ptr<Conversation> conversation(const std::string& chatter, ChatType type,
                                                     bool createIfMissing) = 0;
  // Without their messages, a conversation that comes back later shows its old messages again.
  virtual void removeConversations(const std::vector<std::string>& chatters, bool withMessages) = 0;
  // The unread messages kept on the device, of all conversations together; counting them costs the
  // same however many conversations there are.
  virtual std::size_t unreadMessagesCount() = 0;

  // --- Messages ---

  // Stores the message in its conversation at once (command messages excepted) and sends it;
  // `completion` gets the message with its final send status, beside whether it went (a failed
  // message is still handed, so that its row can show the failure).
  virtual void sendMessage(const std::string& to, ChatType chatType, MessageContent content,
                           SendCompletion completion) = 0;
  // Sends again one of the user's kept messages that failed (or never went): it is delivering
  // at once and ends as for sendMessage. Any other message fails with invalidMessage.
  virtual void resendMessage(const std::string& messageId, SendCompletion completion) = 0;
  // Tells the sender of a kept one-to-one message to the user that the user read it. Messages
  // of groups and the user's own are ignored; a receipt that cannot go is not tried again.
  virtual void sendReadAck(const Message& message) = 0;

  // --- Groups ---

  // The groups as last fetched or announced, kept on the device.
  virtual std::vector<Group> groupsFromLocalDatabase() = 0;
  // Asks the service for the user's groups and keeps them on the device.
  virtual kit::Result<std::vector<Group>, MessagingError> fetchGroupsFromServer() = 0;
  // A group kept on the device.
  virtual std::optional<Group> group(const std::string& groupId) = 0;

  // --- Push options ---

  // The options as last fetched or uploaded.
  virtual PushOptions pushOptions() const = 0;
  virtual kit::Result<PushOptions, MessagingError> fetchPushOptionsFromServer() = 0;
  virtual MessagingResult<> updatePushOptions(const PushOptions& options) = 0;
};

}  // namespace services
