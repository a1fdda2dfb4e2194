#include "services/messaging/MessagingSession.h"

#include <utility>

#include "kit/data/LockedStore.h"
#include "services/messaging/ConversationStore.h"
#include "services/messaging/GroupStore.h"
#include "services/messaging/MessagingListeners.h"
#include "services/messaging/MessagingUserName.h"

namespace services {

std::shared_ptr<MessagingSession> MessagingSession::open(const std::filesystem::path& folder, std::string userName,
                                                         std::shared_ptr<MessagingListeners> listeners) {
  if (!isValidMessagingName(userName)) return nullptr;  // it becomes a path
  std::shared_ptr<kit::LockedStore> store = kit::LockedStore::open((folder / (userName + ".sqlite")).string());
  if (!store) return nullptr;
  return std::make_shared<MessagingSession>(std::move(userName), std::make_shared<ConversationStore>(store),
                                            std::make_shared<GroupStore>(store), std::move(listeners));
}

MessagingSession::MessagingSession(std::string userName, std::shared_ptr<ConversationStore> conversations,
                                   std::shared_ptr<GroupStore> groups, std::shared_ptr<MessagingListeners> listeners)
    : userName_(std::move(userName)),
      conversations_(std::move(conversations)),
      groups_(std::move(groups)),
      listeners_(std::move(listeners)) {}

void MessagingSession::end() {
  active_ = false;
  connectionState_ = ConnectionState::disconnected;
}

void MessagingSession::receive(const std::vector<Message>& messages) {
  if (!active_) return;
  std::vector<Message> chats;
  std::vector<Message> commands;
  bool conversationAdded = false;
  for (Message message : messages) {
    if (message.content.bodyType == MessageBodyType::command) {
      commands.push_back(std::move(message));
      continue;
    }
    // The user's own message, sent from another device, was read as it was written.
    message.isRead = message.from == userName_;
    message.isReadAcked = false;
    message.status = MessageSendStatus::successful;
    const auto result = conversations_->addMessage(message);
    if (!result.added) continue;  // delivered twice
    conversationAdded = conversationAdded || result.conversationCreated;
    chats.push_back(std::move(message));
  }
  if (!chats.empty()) {
    listeners_->notify([chats](MessagingListener& listener) { listener.messagesReceived(chats); });
  }
  if (conversationAdded) listeners_->notify([](MessagingListener& listener) { listener.conversationListChanged(); });
  if (!commands.empty()) {
    listeners_->notify([commands](MessagingListener& listener) { listener.commandMessagesReceived(commands); });
  }
}

void MessagingSession::receive(const std::vector<ReadAck>& acks) {
  if (!active_) return;
  std::vector<Message> read;
  for (const auto& ack : acks) {
    // Only the other side of the conversation can have read the user's message.
    if (auto message = conversations_->markReadAcked(ack.from, ack.messageId, userName_)) {
      read.push_back(std::move(*message));
    }
  }
  if (read.empty()) return;
  listeners_->notify([read](MessagingListener& listener) { listener.readAcksReceived(read); });
}

void MessagingSession::receive(const GroupEvent& event) {
  if (!active_) return;
  keepGroupChange(event);
  listeners_->notify([event](MessagingListener& listener) {
    switch (event.kind) {
      case GroupEvent::Kind::left: listener.groupLeft(event); break;
      case GroupEvent::Kind::joinApplication: listener.joinApplicationReceived(event); break;
      case GroupEvent::Kind::joined: listener.groupJoined(event); break;
      case GroupEvent::Kind::applicationDeclined: listener.applicationDeclined(event); break;
      case GroupEvent::Kind::applicationAccepted: listener.applicationAccepted(event); break;
      case GroupEvent::Kind::invitation: listener.invitationReceived(event); break;
    }
  });
}

void MessagingSession::keepGroupChange(const GroupEvent& event) {
  switch (event.kind) {
    case GroupEvent::Kind::joined:
    case GroupEvent::Kind::applicationAccepted: groups_->save(event.group); break;
    case GroupEvent::Kind::left: groups_->remove(event.group.groupId); break;
    default: break;
  }
}

void MessagingSession::connectionChanged(ConnectionState state) {
  if (!active_ || connectionState_.exchange(state) == state) return;
  listeners_->notify([state](MessagingListener& listener) { listener.connectionStateChanged(state); });
}

void MessagingSession::loggedInElsewhere() {
  if (!active_.exchange(false)) return;
  connectionState_ = ConnectionState::disconnected;
  listeners_->notify([](MessagingListener& listener) {
    listener.loggedInElsewhere();
    listener.connectionStateChanged(ConnectionState::disconnected);
  });
}

}  // namespace services
