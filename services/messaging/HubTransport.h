#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>

#include "services/messaging/MessagingHub.h"
#include "services/messaging/MessagingTransport.h"

namespace services {

// A client's way to a MessagingHub in the same process. Everything happens at once, on the
// caller's thread: a sent message is in its recipients' inboxes when `send` returns.
class HubTransport final : public MessagingTransport {
 public:
  // Received files are fetched into `attachmentFolder`.
  HubTransport(std::shared_ptr<MessagingHub> hub, std::filesystem::path attachmentFolder);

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
  // The hub's files have no address that is fetched over the network: nothing to add.
  void authorizeFileRequest(kit::UrlRequest&) const override {}

 private:
  // The open session, or nothing (every hub call then answers "not logged in").
  MessagingHub::SessionId session() const;

  const std::shared_ptr<MessagingHub> hub_;
  const std::filesystem::path attachmentFolder_;
  // What the hub delivers to: it fetches files for the session's inbox.
  std::shared_ptr<MessagingInbox> inbox_;
  mutable std::mutex mutex_;
  std::optional<MessagingHub::SessionId> session_;
  bool inBackground_ = false;
};

}  // namespace services
