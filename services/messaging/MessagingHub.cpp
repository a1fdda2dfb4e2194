#include "services/messaging/MessagingHub.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>

#include "kit/foundation/Clock.h"
#include "kit/foundation/Files.h"
#include "kit/foundation/Uuid.h"
#include "services/messaging/MessagingInbox.h"
#include "services/messaging/MessagingUserName.h"

namespace services {
namespace {

MessagingError errorOf(MessagingErrorCode code) { return MessagingError::make(code); }

}  // namespace

MessagingHub::MessagingHub(std::string appKey, std::shared_ptr<const kit::Clock> clock)
    : appKey_(std::move(appKey)), clock_(std::move(clock)) {}

MessagingHub::~MessagingHub() = default;

bool MessagingHub::registerAccount(const std::string& userName, const std::string& password) {
  if (!isValidMessagingName(userName) || isReservedMessagingSender(userName)) return false;
  std::lock_guard lock(mutex_);
  return accounts_.try_emplace(userName, Account{password, {}, {}, {}, {}}).second;
}

bool MessagingHub::createGroup(Group group) {
  const auto valid = [](const std::string& name) { return isValidMessagingName(name); };
  if (!valid(group.groupId) || !valid(group.owner) || !std::all_of(group.members.begin(), group.members.end(), valid)) {
    return false;
  }
  if (!group.hasMember(group.owner)) group.members.insert(group.members.begin(), group.owner);
  std::lock_guard lock(mutex_);
  const std::string groupId = group.groupId;
  return groups_.try_emplace(groupId, std::move(group)).second;
}

bool MessagingHub::addGroupMember(const std::string& groupId, const std::string& userName) {
  if (!isValidMessagingName(userName)) return false;
  std::vector<Announcement> announcements;
  {
    std::lock_guard lock(mutex_);
    const auto group = groups_.find(groupId);
    if (group == groups_.end() || group->second.hasMember(userName)) return false;
    group->second.members.push_back(userName);
    if (auto inbox = liveInbox(userName)) {
      announcements.push_back({std::move(inbox), GroupEvent{GroupEvent::Kind::joined, group->second, {}, {}, {}}});
    }
  }
  announce(announcements);
  return true;
}

bool MessagingHub::removeGroupMember(const std::string& groupId, const std::string& userName) {
  std::vector<Announcement> announcements;
  {
    std::lock_guard lock(mutex_);
    const auto group = groups_.find(groupId);
    if (group == groups_.end() || group->second.owner == userName || !group->second.hasMember(userName)) return false;
    std::erase(group->second.members, userName);
    if (auto inbox = liveInbox(userName)) {
      GroupEvent event{GroupEvent::Kind::left, group->second, {}, {}, GroupEvent::LeaveReason::removed};
      announcements.push_back({std::move(inbox), std::move(event)});
    }
  }
  announce(announcements);
  return true;
}

bool MessagingHub::destroyGroup(const std::string& groupId) {
  std::vector<Announcement> announcements;
  {
    std::lock_guard lock(mutex_);
    const auto group = groups_.find(groupId);
    if (group == groups_.end()) return false;
    const GroupEvent event{GroupEvent::Kind::left, group->second, {}, {}, GroupEvent::LeaveReason::destroyed};
    for (const auto& member : group->second.members) {
      if (auto inbox = liveInbox(member)) announcements.push_back({std::move(inbox), event});
    }
    groups_.erase(group);
  }
  announce(announcements);
  return true;
}

bool MessagingHub::announceGroupEvent(const std::string& userName, const GroupEvent& event) {
  std::shared_ptr<MessagingInbox> inbox;
  {
    std::lock_guard lock(mutex_);
    inbox = liveInbox(userName);
  }
  if (!inbox) return false;
  inbox->receive(event);
  return true;
}

MessagingResult<> MessagingHub::sendSystemMessage(const std::string& from, const std::string& to,
                                                  MessageContent content) {
  if (!isValidMessagingName(from)) return kit::failure(errorOf(MessagingErrorCode::invalidUserName));
  if (!content.isValid()) return kit::failure(errorOf(MessagingErrorCode::invalidMessage));
  Message message;
  message.messageId = kit::Uuid().uuidString();
  message.from = from;
  message.to = to;
  message.conversationId = from;
  message.chatType = ChatType::single;
  message.content = std::move(content);
  message.timestamp = nowMilliseconds();
  message.status = MessageSendStatus::successful;
  std::vector<Delivery> deliveries;
  {
    std::lock_guard lock(mutex_);
    if (!accounts_.contains(to)) return kit::failure(errorOf(MessagingErrorCode::recipientNotFound));
    route(to, std::move(message), deliveries);
  }
  deliver(std::move(deliveries));
  return {};
}

bool MessagingHub::isOnline(const std::string& userName) const {
  std::lock_guard lock(mutex_);
  return liveInbox(userName) != nullptr;
}

bool MessagingHub::isInBackground(const std::string& userName) const {
  std::lock_guard lock(mutex_);
  const auto session = sessions_.find(userName);
  return session != sessions_.end() && session->second.inBackground;
}

std::optional<std::pair<std::string, kit::Data>> MessagingHub::pushBinding(const std::string& userName) const {
  std::lock_guard lock(mutex_);
  const auto account = accounts_.find(userName);
  return account == accounts_.end() ? std::nullopt : account->second.pushBinding;
}

kit::Result<MessagingHub::SessionId, MessagingError> MessagingHub::openSession(
    const std::string& appKey, const std::string& userName, const std::string& password,
    const std::weak_ptr<MessagingInbox>& inbox, bool inBackground) {
  if (appKey != appKey_) return kit::failure(errorOf(MessagingErrorCode::invalidAppKey));
  if (!isValidMessagingName(userName)) return kit::failure(errorOf(MessagingErrorCode::invalidUserName));
  if (isReservedMessagingSender(userName)) return kit::failure(errorOf(MessagingErrorCode::reservedUserName));
  const auto newInbox = inbox.lock();
  if (!newInbox) return kit::failure(errorOf(MessagingErrorCode::serviceUnavailable));

  std::shared_ptr<MessagingInbox> endedInbox;
  std::vector<Message> waiting;
  std::vector<ReadAck> waitingAcks;
  SessionId id = 0;
  {
    std::lock_guard lock(mutex_);
    const auto account = accounts_.find(userName);
    if (account == accounts_.end() || account->second.password != password) {
      return kit::failure(errorOf(MessagingErrorCode::authenticationFailed));
    }
    if (const auto open = sessions_.find(userName); open != sessions_.end()) {
      endedInbox = open->second.inbox.lock();
      if (endedInbox == newInbox) return open->second.id;
    }
    id = nextSession_++;
    sessions_[userName] = Session{id, inbox, inBackground};
    waiting = std::exchange(account->second.waiting, {});
    waitingAcks = std::exchange(account->second.waitingAcks, {});
  }
  if (endedInbox) endedInbox->loggedInElsewhere();
  if (!waiting.empty()) newInbox->receive(waiting);
  if (!waitingAcks.empty()) newInbox->receive(waitingAcks);
  return id;
}

void MessagingHub::closeSession(SessionId session, bool unbindPushToken) {
  std::lock_guard lock(mutex_);
  const std::string* userName = accountOf(session);
  if (!userName) return;
  const std::string name = *userName;
  sessions_.erase(name);
  if (unbindPushToken) accounts_.at(name).pushBinding.reset();
}

MessagingResult<> MessagingHub::send(SessionId session, Message message) {
  if (message.messageId.empty() || !message.content.isValid())
    return kit::failure(errorOf(MessagingErrorCode::invalidMessage));
  std::vector<Delivery> deliveries;
  {
    std::lock_guard lock(mutex_);
    const std::string* sender = accountOf(session);
    if (!sender) return kit::failure(errorOf(MessagingErrorCode::notLoggedIn));
    message.from = *sender;  // never what the client claims
    message.isRead = false;
    message.status = MessageSendStatus::successful;
    switch (message.chatType) {
      case ChatType::single: {
        if (!accounts_.contains(message.to)) return kit::failure(errorOf(MessagingErrorCode::recipientNotFound));
        KIT_TRY(keepAttachment(message, {message.from, message.to}));
        message.conversationId = message.from;
        const std::string recipient = message.to;  // the message moves into the route
        route(recipient, std::move(message), deliveries);
        break;
      }
      case ChatType::group: {
        const auto group = groups_.find(message.to);
        if (group == groups_.end()) return kit::failure(errorOf(MessagingErrorCode::groupNotFound));
        if (!group->second.hasMember(message.from)) return kit::failure(errorOf(MessagingErrorCode::notGroupMember));
        KIT_TRY(keepAttachment(message, group->second.members));
        message.conversationId = group->first;
        for (const auto& member : group->second.members) {
          if (member != message.from) route(member, message, deliveries);
        }
        break;
      }
      default: return kit::failure(errorOf(MessagingErrorCode::unsupportedChatType));
    }
  }
  deliver(std::move(deliveries));
  return {};
}

MessagingResult<> MessagingHub::keepAttachment(Message& message, std::vector<std::string> readers) {
  auto& content = message.content;
  if (!content.carriesFile()) return {};
  const auto path = std::exchange(content.localPath, {});
  if (!content.remoteUrl.empty()) return {};  // the service keeps that file already
  auto bytes = kit::readFile(path);
  if (!bytes) return kit::failure(errorOf(MessagingErrorCode::invalidMessage));
  // Two version-4 UUIDs: more than 128 random bits, so no reader can guess another's address.
  content.remoteUrl = std::string(attachmentScheme) + kit::Uuid().uuidString() + kit::Uuid().uuidString() +
                      std::filesystem::path(path).extension().string();
  attachments_[content.remoteUrl] = {std::move(*bytes), std::move(readers)};
  return {};
}

std::optional<kit::Data> MessagingHub::attachment(const std::string& userName, const std::string& address) const {
  std::lock_guard lock(mutex_);
  const auto found = attachments_.find(address);
  if (found == attachments_.end()) return std::nullopt;
  const auto& readers = found->second.readers;
  if (std::find(readers.begin(), readers.end(), userName) == readers.end()) return std::nullopt;
  return found->second.bytes;
}

MessagingResult<> MessagingHub::sendReadAck(SessionId session, const std::string& to, const std::string& messageId) {
  if (messageId.empty()) return kit::failure(errorOf(MessagingErrorCode::invalidMessage));
  std::shared_ptr<MessagingInbox> inbox;
  ReadAck ack;
  {
    std::lock_guard lock(mutex_);
    const std::string* sender = accountOf(session);
    if (!sender) return kit::failure(errorOf(MessagingErrorCode::notLoggedIn));
    const auto account = accounts_.find(to);
    if (account == accounts_.end()) return kit::failure(errorOf(MessagingErrorCode::recipientNotFound));
    ack = ReadAck{*sender, messageId};
    inbox = liveInbox(to);
    if (!inbox) {
      account->second.waitingAcks.push_back(ack);
      return {};
    }
  }
  inbox->receive(std::vector<ReadAck>{ack});
  return {};
}

MessagingResult<> MessagingHub::bindPushToken(SessionId session, const std::string& pushCertificateName,
                                              const kit::Data& deviceToken) {
  std::lock_guard lock(mutex_);
  const std::string* userName = accountOf(session);
  if (!userName) return kit::failure(errorOf(MessagingErrorCode::notLoggedIn));
  accounts_.at(*userName).pushBinding = std::make_pair(pushCertificateName, deviceToken);
  return {};
}

void MessagingHub::setInBackground(SessionId session, bool inBackground) {
  std::lock_guard lock(mutex_);
  if (const std::string* userName = accountOf(session)) sessions_.at(*userName).inBackground = inBackground;
}

kit::Result<std::vector<Group>, MessagingError> MessagingHub::groupsOf(SessionId session) const {
  std::lock_guard lock(mutex_);
  const std::string* userName = accountOf(session);
  if (!userName) return kit::failure(errorOf(MessagingErrorCode::notLoggedIn));
  std::vector<Group> groups;
  for (const auto& [id, group] : groups_) {
    if (group.hasMember(*userName)) groups.push_back(group);
  }
  return groups;
}

kit::Result<PushOptions, MessagingError> MessagingHub::pushOptions(SessionId session) const {
  std::lock_guard lock(mutex_);
  const std::string* userName = accountOf(session);
  if (!userName) return kit::failure(errorOf(MessagingErrorCode::notLoggedIn));
  return accounts_.at(*userName).pushOptions;
}

MessagingResult<> MessagingHub::setPushOptions(SessionId session, const PushOptions& options) {
  std::lock_guard lock(mutex_);
  const std::string* userName = accountOf(session);
  if (!userName) return kit::failure(errorOf(MessagingErrorCode::notLoggedIn));
  accounts_.at(*userName).pushOptions = options;
  return {};
}

const std::string* MessagingHub::accountOf(SessionId session) const {
  for (const auto& [userName, open] : sessions_) {
    if (open.id == session) return &userName;
  }
  return nullptr;
}

void MessagingHub::route(const std::string& userName, Message message, std::vector<Delivery>& deliveries) {
  const auto session = sessions_.find(userName);
  if (session != sessions_.end() && !session->second.inbox.expired()) {
    deliveries.push_back({userName, session->second.inbox, std::move(message)});
  } else if (const auto account = accounts_.find(userName); account != accounts_.end()) {
    account->second.waiting.push_back(std::move(message));
  }  // a group member without an account has nowhere to receive
}

std::shared_ptr<MessagingInbox> MessagingHub::liveInbox(const std::string& userName) const {
  const auto session = sessions_.find(userName);
  return session == sessions_.end() ? nullptr : session->second.inbox.lock();
}

void MessagingHub::deliver(std::vector<Delivery> deliveries) {
  for (auto& delivery : deliveries) {
    if (const auto inbox = delivery.inbox.lock()) {
      inbox->receive(std::vector<Message>{delivery.message});
      continue;
    }
    std::lock_guard lock(mutex_);  // the client went away meanwhile: keep it for the next login
    if (const auto account = accounts_.find(delivery.userName); account != accounts_.end()) {
      account->second.waiting.push_back(std::move(delivery.message));
    }
  }
}

void MessagingHub::announce(const std::vector<Announcement>& announcements) {
  for (const auto& announcement : announcements) announcement.inbox->receive(announcement.event);
}

std::int64_t MessagingHub::nowMilliseconds() const {
  return static_cast<std::int64_t>(std::llround(clock_->now() * 1000));
}

}  // namespace services
