#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/foundation/Result.h"
#include "kit/foundation/Value.h"
#include "server/relay/RelayAttachmentFiles.h"
#include "server/relay/RelayDirectory.h"
#include "server/relay/RelayError.h"
#include "server/relay/RelayMessage.h"
#include "server/relay/RelayPollSlots.h"
#include "server/relay/RelaySettings.h"
#include "server/relay/RelayStore.h"
#include "server/relay/RelayWakeups.h"

namespace kit {
class Clock;
}

namespace school {

class SchoolStore;

// The messaging relay: the school's accounts log in with their messaging user name and
// password, send one-to-one and group messages, and take what was sent to them by polling
// their mailbox ("everything after sequence N"). The relay stamps every message's sender from
// the session that sent it; the reserved senders are the service's alone. Messages wait in the
// mailbox for every device of the user, whether it is online or not, and a user's own chat
// messages wait there too, so that a new device shows whole conversations. Safe from any thread;
// a poll waits without holding one.
class Relay {
 public:
  struct Options {
    RelaySettings settings;
    double sessionLifetimeSeconds = 7 * 24 * 3600;
  };

  // Opens (or creates) the relay's data file, or says why it cannot.
  static kit::Result<std::unique_ptr<Relay>> open(Options options, const std::filesystem::path& file,
                                                  const SchoolStore& school, const kit::Clock& clock);
  ~Relay();
  Relay(const Relay&) = delete;
  Relay& operator=(const Relay&) = delete;

  const RelaySettings& settings() const { return options_.settings; }

  // --- The clients' requests, through RelayEndpoint ---

  // A new session token, returned once and kept only hashed.
  kit::Result<std::string, RelayError> login(const std::string& appKey, const std::string& userName,
                                             const std::string& password);
  void logout(const std::string& token);
  // `message` as RelayMessage describes it, without sender or conversation.
  kit::Result<void, RelayError> send(const std::string& token, const kit::Value& message);
  // Tells `to` that the session's user read its message `messageId`: a receipt in `to`'s
  // mailbox {"kind": "read_ack", "from", "message_id"}, the sender stamped by the relay.
  kit::Result<void, RelayError> sendReadAck(const std::string& token, const std::string& to,
                                            const std::string& messageId);
  // Keeps `bytes` as a file for a message from the session's user to `to` (a user, or a group
  // of the user's), readable by the uploader and that audience only. Answers the file's address
  // on the service, "<prefix>/files/<name>".
  kit::Result<std::string, RelayError> storeAttachment(const std::string& token, const std::string& to, bool toGroup,
                                                       const std::string& extension, std::string_view bytes);
  // The file of the attachment `name`, for its uploader and its audience (the group's members
  // of now) only.
  kit::Result<std::filesystem::path, RelayError> attachment(const std::string& token, const std::string& name);
  using PollResult = kit::Result<RelayStore::Page, RelayError>;
  using PollAnswer = std::function<void(PollResult result)>;
  // Answers the mailbox after `after`; while it holds nothing newer, waits up to the poll time for
  // it, holding no thread, and answers from the thread that wakes it. A position past the
  // mailbox's end (the relay lost its data) is answered at once, with the mailbox's last sequence,
  // so that the client starts again from the beginning.
  void poll(const std::string& token, std::int64_t after, PollAnswer answer);
  // The same, waiting on the calling thread.
  PollResult poll(const std::string& token, std::int64_t after);
  kit::Result<std::vector<RelayGroup>, RelayError> groups(const std::string& token);
  kit::Result<int, RelayError> noDisturbStatus(const std::string& token);
  kit::Result<void, RelayError> setNoDisturbStatus(const std::string& token, int status);

  // --- The service's own ---

  // A one-to-one message from the service, as `from` (a reserved sender, or any valid name the
  // service speaks for), to a user: a body of RelayMessage's kinds (RelayMessage::textBody,
  // commandBody) and a dictionary or null as extension. It waits in the user's mailbox, stamped
  // `age` before now (demo history is told as having happened earlier, in its order).
  kit::Result<void, RelayError> sendSystemMessage(const std::string& from, const std::string& to,
                                                  const kit::Value& body, const kit::Value& ext = {},
                                                  std::chrono::milliseconds age = std::chrono::milliseconds(0));
  // A group message from the service, as a member of the group or as a reserved sender, to every
  // other member; the body, extension and age as for sendSystemMessage.
  kit::Result<void, RelayError> postToGroup(const std::string& from, const std::string& groupId, const kit::Value& body,
                                            const kit::Value& ext = {},
                                            std::chrono::milliseconds age = std::chrono::milliseconds(0));

  // Answers every waiting poll and every later one at once: the service is stopping.
  void close();
  // How many polls are waiting for news.
  std::size_t waitingPolls() const { return wakeups_.waiting(); }

 private:
  Relay(Options options, std::unique_ptr<RelayStore> store, std::filesystem::path attachmentFolder,
        const SchoolStore& school, const kit::Clock& clock);

  struct PendingPoll;
  // Answers the poll from the mailbox, or waits again for news.
  void lookAgain(std::shared_ptr<PendingPoll> poll);
  std::optional<std::string> userOf(const std::string& token) const;
  // The service's message from `from` in `conversation`, stamped `age` before now; nothing when
  // the body or the extension is not valid.
  std::optional<RelayMessage> serviceMessage(const std::string& from, const std::string& to,
                                             const std::string& conversation, const kit::Value& body,
                                             const kit::Value& ext, std::chrono::milliseconds age) const;
  // Into each recipient's mailbox, and a chat message of a user into the sender's own too, so
  // that every device of the user holds both sides of its conversations.
  kit::Result<void, RelayError> deliver(const std::vector<std::string>& recipients, const RelayMessage& message);
  bool keepsSenderCopy(const RelayMessage& message) const;
  std::int64_t nowMilliseconds() const;

  const Options options_;
  const std::unique_ptr<RelayStore> store_;
  const RelayDirectory directory_;
  const RelayAttachmentFiles attachments_;
  const kit::Clock& clock_;
  RelayPollSlots pollSlots_;
  RelayWakeups wakeups_;  // after the slots: its waiting polls hold theirs
};

}  // namespace school
