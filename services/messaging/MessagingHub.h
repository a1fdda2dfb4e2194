#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kit/foundation/Data.h"
#include "kit/foundation/Result.h"
#include "services/messaging/Group.h"
#include "services/messaging/GroupEvent.h"
#include "services/messaging/Message.h"
#include "services/messaging/MessagingError.h"
#include "services/messaging/PushOptions.h"
#include "services/messaging/ReadAck.h"

namespace kit {
class Clock;
}

namespace services {

class MessagingInbox;

// A messaging service inside the process, for tests and demos: accounts, groups, one session
// per account, delivery to every client connected through HubTransport, and messages kept for
// accounts that are offline until they log in. The hub stamps each message's sender from the
// session that sent it; the reserved senders ("admin", "kindergarten", "user") can be no
// account's, so only the hub's own system messages come from them. Safe to use from any thread.
class MessagingHub {
 public:
  using SessionId = std::uint64_t;
  // A message's file is kept by the hub and reaches its receivers as an address with this
  // prefix, never as the sender's own path; each receiver fetches it into its own folder.
  static constexpr std::string_view attachmentScheme = "hub-file:";

  MessagingHub(std::string appKey, std::shared_ptr<const kit::Clock> clock);
  ~MessagingHub();
  MessagingHub(const MessagingHub&) = delete;
  MessagingHub& operator=(const MessagingHub&) = delete;

  // --- Set up by tests and the seed ---

  // False for an invalid, reserved or taken name.
  bool registerAccount(const std::string& userName, const std::string& password);
  // False for an invalid or taken id or member name. The owner is made a member. Nobody is told.
  bool createGroup(Group group);
  // Each tells the user concerned: joined, or left because removed. The owner cannot be removed.
  bool addGroupMember(const std::string& groupId, const std::string& userName);
  bool removeGroupMember(const std::string& groupId, const std::string& userName);
  // Tells every member that the group was dissolved.
  bool destroyGroup(const std::string& groupId);
  // Hands any other group event (applications, answers, invitations) to the user while online;
  // answers whether it was handed.
  bool announceGroupEvent(const std::string& userName, const GroupEvent& event);
  // The service's own one-to-one message from `from` (a reserved sender, or any valid name the
  // service speaks for) to an account; kept until the account logs in.
  MessagingResult<> sendSystemMessage(const std::string& from, const std::string& to, MessageContent content);

  // --- What tests look at ---

  bool isOnline(const std::string& userName) const;
  bool isInBackground(const std::string& userName) const;
  // The device token bound for the account, with the push certificate's name.
  std::optional<std::pair<std::string, kit::Data>> pushBinding(const std::string& userName) const;

  // --- The clients' side, through HubTransport ---

  // A login with the same inbox as the account's open session keeps that session; any other
  // ends it (the old inbox hears it was logged in elsewhere).
  kit::Result<SessionId, MessagingError> openSession(const std::string& appKey, const std::string& userName,
                                                     const std::string& password,
                                                     const std::weak_ptr<MessagingInbox>& inbox, bool inBackground);
  void closeSession(SessionId session, bool unbindPushToken);
  MessagingResult<> send(SessionId session, Message message);
  // The bytes of a kept file, for the accounts its message went to and its sender only.
  std::optional<kit::Data> attachment(const std::string& userName, const std::string& address) const;
  // A receipt from the session's user to `to`, which waits like a message while `to` is offline.
  MessagingResult<> sendReadAck(SessionId session, const std::string& to, const std::string& messageId);
  MessagingResult<> bindPushToken(SessionId session, const std::string& pushCertificateName,
                                  const kit::Data& deviceToken);
  void setInBackground(SessionId session, bool inBackground);
  kit::Result<std::vector<Group>, MessagingError> groupsOf(SessionId session) const;
  kit::Result<PushOptions, MessagingError> pushOptions(SessionId session) const;
  MessagingResult<> setPushOptions(SessionId session, const PushOptions& options);

 private:
  struct Account {
    std::string password;
    PushOptions pushOptions;
    std::optional<std::pair<std::string, kit::Data>> pushBinding;
    std::vector<Message> waiting;  // arrived while offline
    std::vector<ReadAck> waitingAcks;
  };
  struct Session {
    SessionId id = 0;
    std::weak_ptr<MessagingInbox> inbox;
    bool inBackground = false;
  };
  struct Delivery {
    std::string userName;
    std::weak_ptr<MessagingInbox> inbox;
    Message message;
  };
  struct Announcement {
    std::shared_ptr<MessagingInbox> inbox;
    GroupEvent event;
  };

  struct Attachment {
    kit::Data bytes;
    std::vector<std::string> readers;  // the sender and the receivers
  };

  // Under mutex_: keeps the file of a message that carries one for its readers, and puts the
  // hub's address in place of the sender's path.
  MessagingResult<> keepAttachment(Message& message, std::vector<std::string> readers);
  // Under mutex_: the name of the session's account, or nullptr.
  const std::string* accountOf(SessionId session) const;
  // Under mutex_: hands the message to the account's session, or keeps it for later.
  void route(const std::string& userName, Message message, std::vector<Delivery>& deliveries);
  // Under mutex_: the account's live session's inbox, if any.
  std::shared_ptr<MessagingInbox> liveInbox(const std::string& userName) const;
  // Without mutex_: messages that find their inbox gone are kept for later.
  void deliver(std::vector<Delivery> deliveries);
  static void announce(const std::vector<Announcement>& announcements);
  std::int64_t nowMilliseconds() const;

  const std::string appKey_;
  const std::shared_ptr<const kit::Clock> clock_;
  mutable std::mutex mutex_;
  std::map<std::string, Account> accounts_;
  std::map<std::string, Group> groups_;
  std::map<std::string, Session> sessions_;        // by account name
  std::map<std::string, Attachment> attachments_;  // by address
  SessionId nextSession_ = 1;
};

}  // namespace services
