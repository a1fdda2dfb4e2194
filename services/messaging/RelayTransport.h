#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "services/messaging/MessagingTransport.h"
#include "services/messaging/RelayApi.h"
#include "services/messaging/RelayReply.h"

namespace services {

class RelayConnection;
class RelaySendQueue;

// A client's way to the school service's messaging relay over HTTP (kit::UrlConnection): login
// and logout, sends one at a time in order, and a long poll of the user's mailbox that hands
// every new message to the inbox, resumes after a failure with a growing pause, and stops at
// logout. Where the device stands in each user's mailbox is kept in `stateFolder`
// ("<user>.relay"), so nothing is lost or repeated across reconnects and restarts.
//
// Made on the main thread (the one that runs kit::RunLoop::main()): its exchanges run there.
// Its blocking calls are made off the main thread, which carries their requests meanwhile.
class RelayTransport final : public MessagingTransport {
 public:
  struct Options {
    std::string relayUrl;  // "messaging"."relay_url" of the settings
    std::filesystem::path stateFolder;
    // Where the files of arriving messages are kept, a folder per user; empty: "attachments"
    // in `stateFolder`.
    std::filesystem::path attachmentFolder;
    RelayApi::Timing timing;
    double firstRetrySeconds = 1;
    double longestRetrySeconds = 60;
  };

  explicit RelayTransport(Options options);
  ~RelayTransport() override;

  MessagingResult<> login(const std::string& appKey, const std::string& userName, const std::string& password,
                          std::weak_ptr<MessagingInbox> inbox) override;
  MessagingResult<> logout(bool unbindPushToken) override;
  void endSession() override;
  MessagingResult<> bindPushToken(const std::string& pushCertificateName, const kit::Data& deviceToken) override;
  void setInBackground(bool inBackground) override;
  void send(const Message& message, std::function<void(MessagingResult<>)> done) override;
  void sendReadAck(const std::string& to, const std::string& messageId,
                   std::function<void(MessagingResult<>)> done) override;
  kit::Result<std::vector<Group>, MessagingError> fetchGroups() override;
  kit::Result<PushOptions, MessagingError> fetchPushOptions() override;
  MessagingResult<> updatePushOptions(const PushOptions& options) override;
  void authorizeFileRequest(kit::UrlRequest& request) const override;

 private:
  std::shared_ptr<RelayConnection> connection() const;
  std::filesystem::path attachmentFolderOf(const std::string& userName) const;
  // Ends the transport's hold on its session: the session, or nullptr when logged out.
  std::shared_ptr<RelayConnection> takeConnection();
  // The session's token, or nothing when logged out.
  std::optional<std::string> token() const;
  RelayReply perform(kit::UrlRequest request) const;
  // Stops `connection` and ends its session at the relay without waiting for the answer.
  void abandon(const std::shared_ptr<RelayConnection>& connection) const;
  // Runs `task` on the main loop: now when called there, else posted.
  void onMain(std::function<void()> task) const;

  const Options options_;
  const RelayApi api_;
  const std::shared_ptr<RelaySendQueue> sends_;  // main loop only

  mutable std::mutex mutex_;
  std::shared_ptr<RelayConnection> connection_;
};

}  // namespace services
