#include "services/messaging/MessagingClient.h"

#include <cmath>
#include <system_error>
#include <utility>

#include "kit/foundation/PrivateFiles.h"
#include "kit/foundation/RunLoop.h"
#include "kit/foundation/Uuid.h"
#include "services/messaging/ConversationStore.h"
#include "services/messaging/GroupStore.h"
#include "services/messaging/MessagingListeners.h"
#include "services/messaging/MessagingSession.h"
#include "services/messaging/MessagingTransport.h"
#include "services/messaging/MessagingUserName.h"

namespace services {
namespace {

kit::Failure<MessagingError> notLoggedIn() {
  return kit::failure(MessagingError::make(MessagingErrorCode::notLoggedIn));
}

// The transport may answer after the client is gone: nothing here touches the client.
void finishSend(kit::RunLoop& loop, Message message, MessagingResult<> sent, Messaging::SendCompletion completion) {
  if (!sent) message.status = MessageSendStatus::failure;
  if (!completion) return;
  loop.post([message = std::move(message), sent = std::move(sent), completion = std::move(completion)] {
    completion(message, sent);
  });
}

}  // namespace

MessagingClient::MessagingClient(std::shared_ptr<MessagingTransport> transport, std::filesystem::path folder,
                                 kit::RunLoop& loop)
    : transport_(std::move(transport)),
      folder_(std::move(folder)),
      loop_(loop),
      listeners_(std::make_shared<MessagingListeners>(loop)) {
  // A folder that cannot be made fails the login instead.
  [[maybe_unused]] const auto ignored = kit::makePrivateFolder(folder_);
}

MessagingClient::~MessagingClient() {
  if (const auto session = activeSession()) {
    session->end();
    transport_->endSession();
  }
}

void MessagingClient::start(const std::string& appKey, const std::string& pushCertificateName) {
  std::lock_guard lock(mutex_);
  appKey_ = appKey;
  pushCertificateName_ = pushCertificateName;
}

std::string MessagingClient::version() const { return "1.0.0"; }

MessagingResult<> MessagingClient::login(const std::string& userName, const std::string& password) {
  // The name becomes a file name on the device.
  if (!isValidMessagingName(userName)) return kit::failure(MessagingError::make(MessagingErrorCode::invalidUserName));
  std::string appKey;
  std::string pushCertificateName;
  kit::Data pushToken;
  {
    std::lock_guard lock(mutex_);
    appKey = appKey_;
    pushCertificateName = pushCertificateName_;
    pushToken = pushToken_;
    // A session ended elsewhere lets go of its store before the next one opens the same file.
    if (session_ && !session_->isActive()) session_.reset();
  }
  if (const auto current = activeSession()) {
    if (current->userName() == userName) return transport_->login(appKey, userName, password, current);
    (void)logout(false);
  }
  auto session = MessagingSession::open(folder_, userName, listeners_);
  if (!session) return kit::failure(MessagingError::make(MessagingErrorCode::localStoreUnavailable));
  KIT_TRY(transport_->login(appKey, userName, password, session));
  {
    std::lock_guard lock(mutex_);
    session_ = session;
  }
  if (!pushToken.empty()) (void)transport_->bindPushToken(pushCertificateName, pushToken);
  announceConnection(ConnectionState::connected);
  return {};
}

// Stores are made in the current format and gain new attributes on first use: nothing to move.
void MessagingClient::migrateLocalData() {}

MessagingResult<> MessagingClient::logout(bool unbindPushToken) {
  std::shared_ptr<MessagingSession> session;
  {
    std::lock_guard lock(mutex_);
    session = std::exchange(session_, nullptr);
  }
  if (!session || !session->isActive()) return notLoggedIn();
  session->end();
  auto loggedOut = transport_->logout(unbindPushToken);
  announceConnection(ConnectionState::disconnected);
  return loggedOut;
}

MessagingResult<> MessagingClient::bindPushToken(const kit::Data& deviceToken) {
  std::string pushCertificateName;
  {
    std::lock_guard lock(mutex_);
    pushToken_ = deviceToken;
    pushCertificateName = pushCertificateName_;
  }
  // Without a session the token is bound at the next login.
  if (!activeSession()) return {};
  return transport_->bindPushToken(pushCertificateName, deviceToken);
}

void MessagingClient::enterBackground() { transport_->setInBackground(true); }

void MessagingClient::enterForeground() { transport_->setInBackground(false); }

// Kept for the application to read; this client keeps no credentials to log in with by itself.
bool MessagingClient::isAutoLoginEnabled() const { return autoLogin_; }

void MessagingClient::setAutoLoginEnabled(bool enabled) { autoLogin_ = enabled; }

ConnectionState MessagingClient::connectionState() const {
  const auto session = activeSession();
  return session ? session->connectionState() : ConnectionState::disconnected;
}

bool MessagingClient::isLoggedIn() const { return activeSession() != nullptr; }

std::string MessagingClient::currentUserName() const {
  const auto session = activeSession();
  return session ? session->userName() : std::string();
}

void MessagingClient::addListener(std::weak_ptr<MessagingListener> listener) { listeners_->add(std::move(listener)); }

void MessagingClient::removeListener(const MessagingListener* listener) { listeners_->remove(listener); }

std::vector<std::shared_ptr<Conversation>> MessagingClient::conversations() {
  std::vector<std::shared_ptr<Conversation>> conversations;
  const auto session = activeSession();
  if (!session) return conversations;
  for (auto& summary : session->conversations()->conversations()) {
    conversations.push_back(
        std::make_shared<Conversation>(session->conversations(), std::move(summary.chatter), summary.type));
  }
  return conversations;
}

std::shared_ptr<Conversation> MessagingClient::conversation(const std::string& chatter, ChatType type,
                                                            bool createIfMissing) {
  const auto session = activeSession();
  if (!session || chatter.empty()) return nullptr;
  const auto& store = session->conversations();
  if (const auto kept = store->conversationType(chatter)) return std::make_shared<Conversation>(store, chatter, *kept);
  if (!createIfMissing) return nullptr;
  if (!store->ensureConversation(chatter, type)) return nullptr;
  announceConversationListChanged();
  return std::make_shared<Conversation>(store, chatter, type);
}

std::size_t MessagingClient::unreadMessagesCount() {
  const auto session = activeSession();
  return session ? session->conversations()->unreadCount() : 0;
}

void MessagingClient::removeConversations(const std::vector<std::string>& chatters, bool withMessages) {
  const auto session = activeSession();
  if (session && session->conversations()->removeConversations(chatters, withMessages) > 0) {
    announceConversationListChanged();
  }
}

void MessagingClient::sendMessage(const std::string& to, ChatType chatType, MessageContent content,
                                  SendCompletion completion) {
  const auto session = activeSession();
  Message message;
  message.messageId = kit::Uuid().uuidString();
  message.from = session ? session->userName() : std::string();
  message.to = to;
  message.conversationId = to;
  message.chatType = chatType;
  message.content = std::move(content);
  message.timestamp = static_cast<std::int64_t>(std::llround(loop_.now() * 1000));
  message.isRead = true;
  message.status = MessageSendStatus::delivering;

  if (!session) return finishSend(loop_, std::move(message), notLoggedIn(), std::move(completion));
  if (to.empty() || !message.content.isValid()) {
    return finishSend(loop_, std::move(message), kit::failure(MessagingError::make(MessagingErrorCode::invalidMessage)),
                      std::move(completion));
  }
  // Commands carry instructions, not chat: they are never kept.
  const bool kept = message.content.bodyType != MessageBodyType::command;
  if (kept && session->conversations()->addMessage(message).conversationCreated) announceConversationListChanged();
  transmit(session, std::move(message), std::move(completion));
}

void MessagingClient::resendMessage(const std::string& messageId, SendCompletion completion) {
  const auto session = activeSession();
  if (!session) return finishSend(loop_, Message{}, notLoggedIn(), std::move(completion));
  auto message = session->conversations()->message(messageId);
  const bool resendable =
      message && message->from == session->userName() &&
      (message->status == MessageSendStatus::failure || message->status == MessageSendStatus::pending);
  if (!resendable) {
    return finishSend(loop_, message.value_or(Message{}),
                      kit::failure(MessagingError::make(MessagingErrorCode::invalidMessage)), std::move(completion));
  }
  message->status = MessageSendStatus::delivering;
  session->conversations()->setSendStatus(messageId, message->status);
  transmit(session, std::move(*message), std::move(completion));
}

void MessagingClient::sendReadAck(const Message& message) {
  const auto session = activeSession();
  if (!session || message.chatType != ChatType::single) return;
  // Only a message kept here that came to the user from its conversation's other side, and not
  // from one of the service's own senders, who read no receipts.
  const auto kept = session->conversations()->message(message.messageId);
  if (!kept || kept->chatType != ChatType::single || kept->to != session->userName() ||
      kept->from != kept->conversationId || isReservedMessagingSender(kept->from)) {
    return;
  }
  transport_->sendReadAck(kept->from, kept->messageId, [](const MessagingResult<>&) {});
}

void MessagingClient::transmit(const std::shared_ptr<MessagingSession>& session, Message message,
                               SendCompletion completion) {
  const bool kept = message.content.bodyType != MessageBodyType::command;
  std::weak_ptr<ConversationStore> store = session->conversations();
  transport_->send(message, [&loop = loop_, store, kept, message,
                             completion = std::move(completion)](MessagingResult<> sent) mutable {
    message.status = sent ? MessageSendStatus::successful : MessageSendStatus::failure;
    if (const auto conversations = store.lock(); kept && conversations) {
      conversations->setSendStatus(message.messageId, message.status);
    }
    finishSend(loop, std::move(message), std::move(sent), std::move(completion));
  });
}

std::vector<Group> MessagingClient::groupsFromLocalDatabase() {
  const auto session = activeSession();
  return session ? session->groups().groups() : std::vector<Group>{};
}

kit::Result<std::vector<Group>, MessagingError> MessagingClient::fetchGroupsFromServer() {
  const auto session = activeSession();
  if (!session) return notLoggedIn();
  auto result = transport_->fetchGroups();
  if (result.ok()) session->groups().replaceAll(result.value());
  return result;
}

std::optional<Group> MessagingClient::group(const std::string& groupId) {
  const auto session = activeSession();
  return session ? session->groups().group(groupId) : std::nullopt;
}

PushOptions MessagingClient::pushOptions() const {
  std::lock_guard lock(mutex_);
  return pushOptions_;
}

kit::Result<PushOptions, MessagingError> MessagingClient::fetchPushOptionsFromServer() {
  if (!activeSession()) return notLoggedIn();
  auto result = transport_->fetchPushOptions();
  if (result.ok()) {
    std::lock_guard lock(mutex_);
    pushOptions_ = result.value();
  }
  return result;
}

MessagingResult<> MessagingClient::updatePushOptions(const PushOptions& options) {
  if (!activeSession()) return notLoggedIn();
  auto updated = transport_->updatePushOptions(options);
  if (updated) {
    std::lock_guard lock(mutex_);
    pushOptions_ = options;
  }
  return updated;
}

void MessagingClient::authorize(kit::UrlRequest& request) const { transport_->authorizeFileRequest(request); }

std::shared_ptr<MessagingSession> MessagingClient::activeSession() const {
  std::lock_guard lock(mutex_);
  return session_ && session_->isActive() ? session_ : nullptr;
}

void MessagingClient::announceConnection(ConnectionState state) {
  listeners_->notify([state](MessagingListener& listener) { listener.connectionStateChanged(state); });
}

void MessagingClient::announceConversationListChanged() {
  listeners_->notify([](MessagingListener& listener) { listener.conversationListChanged(); });
}

}  // namespace services
