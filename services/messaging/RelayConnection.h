#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "kit/foundation/Value.h"
#include "services/messaging/Message.h"
#include "services/messaging/MessagingTypes.h"
#include "services/messaging/ReadAck.h"
#include "services/messaging/RelayApi.h"
#include "services/messaging/RelayCursor.h"
#include "services/messaging/RelayReply.h"

namespace kit {
class Timer;
}

namespace services {

class MessagingInbox;
class RelayAttachmentFetch;
class RelayExchange;

// One logged-in session with the relay: its token, and the loop that polls the user's mailbox
// from where this device stands, fetches the files of what arrives into `attachmentFolder`,
// hands it to the inbox in order, and moves on. A
// failed poll is tried again after a growing pause; an expired session logs in again. It runs
// on the main loop until stop().
class RelayConnection : public std::enable_shared_from_this<RelayConnection> {
 public:
  struct Account {
    std::string appKey;
    std::string userName;
    std::string password;
  };
  struct Backoff {
    double firstSeconds = 1;
    double longestSeconds = 60;
  };

  RelayConnection(RelayApi api, Account account, std::string token, RelayCursor cursor,
                  std::filesystem::path attachmentFolder, std::weak_ptr<MessagingInbox> inbox, Backoff backoff);

  // Any thread. Empty once stopped.
  std::string token() const;
  bool isStopped() const { return stopped_; }

  // Main loop only: the first poll.
  void start();
  // Any thread. From its return on nothing more reaches the inbox; the request under way is
  // let go on the main loop.
  void stop();

 private:
  void poll();
  void polled(const RelayReply& reply);
  // Takes the page's new entries, then polls again.
  void take(const kit::Value& page);
  // Hands the entries to the inbox, moves the cursor to `last` and polls again.
  void hand(std::vector<Message> messages, const std::vector<ReadAck>& acks, std::int64_t last);
  void logInAgain();
  void loggedInAgain(const RelayReply& reply);
  void failed();
  void report(ConnectionState state);

  const RelayApi api_;
  const Account account_;
  const std::filesystem::path attachmentFolder_;
  const std::weak_ptr<MessagingInbox> inbox_;
  const Backoff backoff_;
  std::atomic<bool> stopped_{false};

  mutable std::mutex mutex_;
  std::string token_;

  // Main loop only.
  RelayCursor cursor_;
  std::shared_ptr<RelayExchange> exchange_;
  std::shared_ptr<RelayAttachmentFetch> fetch_;
  std::shared_ptr<kit::Timer> retry_;
  int failures_ = 0;
  bool needsLogin_ = false;
  ConnectionState reported_ = ConnectionState::connected;
};

}  // namespace services
