/*
 * A chat relay that keeps sessions, mailboxes, attachments and group checks. login trades the app
 * key and a directory password for a random token whose hash alone is stored, and every later call
 * maps the token back to a user through userOf. Messages from clients and from the service become
 * RelayMessages, which deliver appends to each mailbox in one store call before waking those
 * mailboxes. Long polls read a mailbox page after a cursor and, when it is empty, wait until
 * something lands, the deadline passes or a newer poll of the same session takes its slot.
 * Attachments live in "relay-files" beside the store file, recorded with their audience, which
 * attachment checks on each read.
 */
#include "server/relay/Relay.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <future>
#include <iterator>
#include <set>

#include "kit/foundation/Clock.h"
#include "kit/foundation/PrivateFiles.h"
#include "server/SchoolError.h"
#include "server/access/Crypto.h"
#include "server/relay/RelayMessage.h"
#include "server/relay/RelayNames.h"

namespace school {
namespace {

// A poll answer carries at most 100 entries.
constexpr std::size_t kPageSize = 100;
constexpr std::size_t kTokenBytes = 32;
constexpr std::size_t kSystemMessageIdBytes = 16;

// Uses the steady clock, so changes to the wall clock do not move a poll's deadline.
std::chrono::steady_clock::time_point deadlineAfter(double seconds) {
  return std::chrono::steady_clock::now() +
         std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
}

// A group message's recipients: every member but its sender.
std::vector<std::string> othersIn(const RelayGroup& group, const std::string& sender) {
  std::vector<std::string> others;
  std::copy_if(group.members.begin(), group.members.end(), std::back_inserter(others),
               [&](const std::string& member) { return member != sender; });
  return others;
}

}  // namespace

// Fails when the store does not open or its attachment folder cannot be made beside the store
// file.
kit::Result<std::unique_ptr<Relay>> Relay::open(Options options, const std::filesystem::path& file,
                                                const SchoolStore& school, const kit::Clock& clock) {
  auto store = KIT_TRY(RelayStore::open(file));
  const std::filesystem::path attachmentFolder = file.parent_path() / "relay-files";
  if (!kit::makePrivateFolder(attachmentFolder).ok()) {
    return kit::failure(schoolError("cannot make the relay's file folder " + attachmentFolder.string()));
  }
  return std::unique_ptr<Relay>(new Relay(std::move(options), std::move(store), attachmentFolder, school, clock));
}

Relay::Relay(Options options, std::unique_ptr<RelayStore> store, std::filesystem::path attachmentFolder,
             const SchoolStore& school, const kit::Clock& clock)
    : options_(std::move(options)),
      store_(std::move(store)),
      directory_(school),
      attachments_(std::move(attachmentFolder)),
      clock_(clock),
      pollSlots_(options_.settings.pollsPerSession) {}

Relay::~Relay() { close(); }

kit::Result<std::string, RelayError> Relay::login(const std::string& appKey, const std::string& userName,
                                                  const std::string& password) {
  // Checks the app key before the user name, and compares it in constant time.
  if (!constantTimeEquals(appKey, options_.settings.appKey)) return kit::failure(RelayError::invalidAppKey);
  if (!isValidRelayName(userName)) return kit::failure(RelayError::invalidUserName);
  // Reserved sender names can send as the service but can never log in.
  if (isReservedRelaySender(userName)) return kit::failure(RelayError::reservedUserName);
  if (!directory_.checkPassword(userName, password)) return kit::failure(RelayError::authenticationFailed);

  const double now = clock_.now();
  // Expired sessions are dropped on every login.
  store_->forgetSessionsExpiredBefore(now);
  std::string token = randomHex(kTokenBytes);
  // Only the token's SHA-256 is stored, and the session ends sessionLifetimeSeconds after now. A
  // failed write gives serviceUnavailable and hands out no token.
  if (!store_->addSession(sha256Hex(token), userName, now, now + options_.sessionLifetimeSeconds)) {
    return kit::failure(RelayError::serviceUnavailable);
  }
  return token;
}

void Relay::logout(const std::string& token) {
  const auto user = userOf(token);
  // An unknown or expired token does nothing.
  if (!user) return;
  store_->endSession(sha256Hex(token));
  wakeups_.wake(*user);  // its waiting polls answer that the session is over
}

kit::Result<void, RelayError> Relay::send(const std::string& token, const kit::Value& json) {
  const auto sender = userOf(token);
  if (!sender) return kit::failure(RelayError::notLoggedIn);
  // The message takes its timestamp from the relay's clock and is checked against the relay's
  // address prefix.
  RelayMessage message = KIT_TRY(RelayMessage::fromClient(json, nowMilliseconds(), settings().prefix));
  message.from = *sender;  // never what the client claims

  std::vector<std::string> recipients;
  if (message.chatType == RelayMessage::ChatType::single) {
    if (!directory_.hasUser(message.to)) return kit::failure(RelayError::recipientNotFound);
    // For the recipient, a one-to-one conversation is named after the sender.
    message.conversation = message.from;
    recipients.push_back(message.to);
  } else {
    const auto group = directory_.group(message.to);
    if (!group) return kit::failure(RelayError::groupNotFound);
    if (!group->hasMember(message.from)) return kit::failure(RelayError::notGroupMember);
    message.conversation = group->groupId;
    // The sender is left out of the recipients here; deliver decides whether it keeps its own
    // copy.
    recipients = othersIn(*group, message.from);
  }
  return deliver(recipients, message);
}

kit::Result<void, RelayError> Relay::sendReadAck(const std::string& token, const std::string& to,
                                                 const std::string& messageId) {
  const auto sender = userOf(token);
  if (!sender) return kit::failure(RelayError::notLoggedIn);
  if (!RelayMessage::isValidId(messageId) || !isValidRelayName(to)) return kit::failure(RelayError::invalidMessage);
  if (!directory_.hasUser(to)) return kit::failure(RelayError::recipientNotFound);
  // A read acknowledgement is a bare entry, not a RelayMessage, and goes only into the recipient's
  // mailbox.
  const kit::Value ack{{"kind", "read_ack"}, {"from", *sender}, {"message_id", messageId}};
  if (!store_->append({{to, ack}})) return kit::failure(RelayError::serviceUnavailable);
  wakeups_.wake(to);
  return {};
}

kit::Result<std::string, RelayError> Relay::storeAttachment(const std::string& token, const std::string& to,
                                                            bool toGroup, const std::string& extension,
                                                            std::string_view bytes) {
  const auto uploader = userOf(token);
  if (!uploader) return kit::failure(RelayError::notLoggedIn);
  // newName gives nothing for an extension it does not accept, and that case is refused together
  // with empty bytes and an invalid target.
  const auto name = RelayAttachmentFiles::newName(extension);
  if (!name || bytes.empty() || !isValidRelayName(to)) return kit::failure(RelayError::invalidMessage);
  // A group upload needs the uploader to be a member; a one-to-one upload only needs the recipient
  // to exist.
  if (toGroup) {
    const auto group = directory_.group(to);
    if (!group) return kit::failure(RelayError::groupNotFound);
    if (!group->hasMember(*uploader)) return kit::failure(RelayError::notGroupMember);
  } else if (!directory_.hasUser(to)) {
    return kit::failure(RelayError::recipientNotFound);
  }
  if (!attachments_.write(*name, bytes)) return kit::failure(RelayError::serviceUnavailable);
  if (!store_->addAttachment({*name, *uploader, toGroup, to})) {
    // If the record cannot be stored, the file just written is removed, so no file is left without
    // a record.
    attachments_.remove(*name);
    return kit::failure(RelayError::serviceUnavailable);
  }
  // The answer has the same prefix plus "/files/" form that isRelayAttachmentAddress checks.
  return options_.settings.prefix + "/files/" + *name;
}

kit::Result<std::filesystem::path, RelayError> Relay::attachment(const std::string& token, const std::string& name) {
  const auto user = userOf(token);
  if (!user) return kit::failure(RelayError::notLoggedIn);
  // An invalid name never reaches the store, and it reads as not found just like an unknown name.
  const auto kept = RelayAttachmentFiles::isValidName(name) ? store_->attachment(name) : std::nullopt;
  if (!kept) return kit::failure(RelayError::attachmentNotFound);
  // Membership is checked at read time, so a user who has left the group loses access to its files
  // while the uploader keeps access.
  const bool allowed = [&] {
    if (kept->uploader == *user) return true;
    if (!kept->toGroup) return kept->audience == *user;
    const auto group = directory_.group(kept->audience);
    return group && group->hasMember(*user);
  }();
  if (!allowed) return kit::failure(RelayError::notConversationMember);
  return attachments_.pathOf(name);
}

// Members are initialised in declaration order, so `slot` is built from the member `token` after
// the parameter has been moved into it.
struct Relay::PendingPoll {
  PendingPoll(RelayPollSlots& slots, std::string token, std::int64_t after, double seconds, PollAnswer answer)
      : token(std::move(token)),
        after(after),
        deadline(deadlineAfter(seconds)),
        slot(slots, this->token),
        answer(std::move(answer)) {}

  const std::string token;
  const std::int64_t after;
  const RelayWakeups::Deadline deadline;
  const RelayPollSlots::Slot slot;  // given up once answered
  const PollAnswer answer;
};

void Relay::poll(const std::string& token, std::int64_t after, PollAnswer answer) {
  const auto firstUser = userOf(token);
  // An invalid token is answered at once, before any slot is taken.
  if (!firstUser) return answer(kit::failure(RelayError::notLoggedIn));
  auto pending =
      std::make_shared<PendingPoll>(pollSlots_, token, after, options_.settings.pollSeconds, std::move(answer));
  if (pending->slot.supersededAnother()) wakeups_.wake(*firstUser);  // the session's oldest poll answers now
  lookAgain(std::move(pending));
}

// Blocks the calling thread until the callback form answers, passing the result through a promise.
Relay::PollResult Relay::poll(const std::string& token, std::int64_t after) {
  std::promise<PollResult> answered;
  poll(token, after, [&answered](PollResult result) { answered.set_value(std::move(result)); });
  return answered.get_future().get();
}

void Relay::lookAgain(std::shared_ptr<PendingPoll> poll) {
  const auto user = userOf(poll->token);
  if (!user) return poll->answer(kit::failure(RelayError::notLoggedIn));
  // The mark is taken before the store is read, so a wake that comes between the read and the wait
  // is already past `seen`.
  const auto seen = wakeups_.mark(*user);
  auto page = store_->after(*user, poll->after, kPageSize);
  // Answers at once when there are entries, when the cursor is beyond the latest entry, or when a
  // newer poll of the session has superseded this one.
  if (!page.entries.empty() || poll->after > page.latest || poll->slot.superseded()) return poll->answer(page);
  // On a wake the poll looks again, which also answers notLoggedIn after a logout. On timeout it
  // answers the empty page it read. The captured pointer holds the slot until then.
  wakeups_.waitPast(*user, seen, poll->deadline, [this, poll, page = std::move(page)](bool moved) mutable {
    if (moved) return lookAgain(std::move(poll));
    poll->answer(std::move(page));
  });
}

kit::Result<std::vector<RelayGroup>, RelayError> Relay::groups(const std::string& token) {
  const auto user = userOf(token);
  if (!user) return kit::failure(RelayError::notLoggedIn);
  return directory_.groupsOf(*user);
}

kit::Result<int, RelayError> Relay::noDisturbStatus(const std::string& token) {
  const auto user = userOf(token);
  if (!user) return kit::failure(RelayError::notLoggedIn);
  return store_->noDisturbStatus(*user);
}

kit::Result<void, RelayError> Relay::setNoDisturbStatus(const std::string& token, int status) {
  const auto user = userOf(token);
  if (!user) return kit::failure(RelayError::notLoggedIn);
  // Only statuses 0 and 2 are accepted.
  if (status != 0 && status != 2) return kit::failure(RelayError::invalidMessage);
  if (!store_->setNoDisturbStatus(*user, status)) return kit::failure(RelayError::serviceUnavailable);
  return {};
}

kit::Result<void, RelayError> Relay::sendSystemMessage(const std::string& from, const std::string& to,
                                                       const kit::Value& body, const kit::Value& ext,
                                                       std::chrono::milliseconds age) {
  // The sender may be any valid name, including a reserved one; only the recipient must be a known
  // user.
  if (!isValidRelayName(from)) return kit::failure(RelayError::invalidUserName);
  if (!directory_.hasUser(to)) return kit::failure(RelayError::recipientNotFound);
  const auto message = serviceMessage(from, to, from, body, ext, age);
  if (!message) return kit::failure(RelayError::invalidMessage);
  return deliver({to}, *message);
}

kit::Result<void, RelayError> Relay::postToGroup(const std::string& from, const std::string& groupId,
                                                 const kit::Value& body, const kit::Value& ext,
                                                 std::chrono::milliseconds age) {
  if (!isValidRelayName(from)) return kit::failure(RelayError::invalidUserName);
  const auto group = directory_.group(groupId);
  if (!group) return kit::failure(RelayError::groupNotFound);
  // Reserved senders may post to any group; any other sender must be a member.
  if (!isReservedRelaySender(from) && !group->hasMember(from)) return kit::failure(RelayError::notGroupMember);
  auto message = serviceMessage(from, groupId, groupId, body, ext, age);
  if (!message) return kit::failure(RelayError::invalidMessage);
  // serviceMessage builds a one-to-one message, so the type is switched to group here.
  message->chatType = RelayMessage::ChatType::group;
  return deliver(othersIn(*group, from), *message);
}

void Relay::close() { wakeups_.close(); }

std::optional<std::string> Relay::userOf(const std::string& token) const {
  if (token.empty()) return std::nullopt;
  // Looks the session up by the token's hash at the current time, so an expired session gives no
  // user.
  return store_->sessionUser(sha256Hex(token), clock_.now());
}

std::optional<RelayMessage> Relay::serviceMessage(const std::string& from, const std::string& to,
                                                  const std::string& conversation, const kit::Value& body,
                                                  const kit::Value& ext, std::chrono::milliseconds age) const {
  auto checkedBody = RelayMessage::checkedBody(body, settings().prefix);
  // The ext must be null or a JSON object.
  if (!checkedBody || !(ext.is_null() || ext.is_object())) return std::nullopt;
  RelayMessage message;
  message.id = randomHex(kSystemMessageIdBytes);
  message.from = from;
  message.to = to;
  message.conversation = conversation;
  // Back-dates by the age: a 5-minute age stamps the message 300000 ms before now.
  message.timestamp = nowMilliseconds() - age.count();
  message.body = std::move(*checkedBody);
  message.ext = ext;
  return message;
}

kit::Result<void, RelayError> Relay::deliver(const std::vector<std::string>& recipients, const RelayMessage& message) {
  std::vector<RelayStore::Delivery> deliveries;
  std::set<std::string> mailboxes;
  const kit::Value json = message.toJson();
  for (const auto& recipient : recipients) {
    // The set drops repeated recipients, and the JSON is built once and shared by every mailbox.
    if (mailboxes.insert(recipient).second) deliveries.push_back({recipient, json});
  }
  // The sender gets its own copy only when it keeps one and is not already among the recipients.
  if (keepsSenderCopy(message) && mailboxes.insert(message.from).second) {
    deliveries.push_back({message.from, message.senderCopy().toJson()});
  }
  // All deliveries go to the store in one append, and a failure wakes no one.
  if (!store_->append(deliveries)) return kit::failure(RelayError::serviceUnavailable);
  for (const auto& mailbox : mailboxes) wakeups_.wake(mailbox);
  return {};
}

bool Relay::keepsSenderCopy(const RelayMessage& message) const {
  // A command instructs its receivers only; the reserved senders have no devices.
  return !message.isCommand() && directory_.hasUser(message.from);
}

// Converts clock seconds to rounded milliseconds: 12.3456 s gives 12346.
std::int64_t Relay::nowMilliseconds() const { return static_cast<std::int64_t>(std::llround(clock_.now() * 1000)); }

}  // namespace school
