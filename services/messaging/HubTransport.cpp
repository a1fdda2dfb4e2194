#include "services/messaging/HubTransport.h"

#include <utility>

#include "services/messaging/HubAttachmentInbox.h"

namespace services {
namespace {

// The hub never hands out session 0, so it stands for "none".
constexpr MessagingHub::SessionId noSession = 0;

}  // namespace

HubTransport::HubTransport(std::shared_ptr<MessagingHub> hub, std::filesystem::path attachmentFolder)
    : hub_(std::move(hub)), attachmentFolder_(std::move(attachmentFolder)) {}

MessagingResult<> HubTransport::login(const std::string& appKey, const std::string& userName,
                                      const std::string& password, std::weak_ptr<MessagingInbox> inbox) {
  bool inBackground = false;
  auto fetching = std::make_shared<HubAttachmentInbox>(hub_, userName, attachmentFolder_, std::move(inbox));
  {
    std::lock_guard lock(mutex_);
    inBackground = inBackground_;
    inbox_ = fetching;
  }
  const auto opened = KIT_TRY(hub_->openSession(appKey, userName, password, fetching, inBackground));
  std::lock_guard lock(mutex_);
  session_ = opened;
  return {};
}

MessagingResult<> HubTransport::logout(bool unbindPushToken) {
  std::optional<MessagingHub::SessionId> session;
  {
    std::lock_guard lock(mutex_);
    session = std::exchange(session_, std::nullopt);
  }
  if (!session) return kit::failure(MessagingError::make(MessagingErrorCode::notLoggedIn));
  hub_->closeSession(*session, unbindPushToken);
  return {};
}

void HubTransport::endSession() { (void)logout(false); }

MessagingResult<> HubTransport::bindPushToken(const std::string& pushCertificateName, const kit::Data& deviceToken) {
  return hub_->bindPushToken(session(), pushCertificateName, deviceToken);
}

void HubTransport::setInBackground(bool inBackground) {
  {
    std::lock_guard lock(mutex_);
    inBackground_ = inBackground;
  }
  hub_->setInBackground(session(), inBackground);
}

void HubTransport::send(const Message& message, std::function<void(MessagingResult<>)> done) {
  done(hub_->send(session(), message));
}

void HubTransport::sendReadAck(const std::string& to, const std::string& messageId,
                               std::function<void(MessagingResult<>)> done) {
  done(hub_->sendReadAck(session(), to, messageId));
}

kit::Result<std::vector<Group>, MessagingError> HubTransport::fetchGroups() { return hub_->groupsOf(session()); }

kit::Result<PushOptions, MessagingError> HubTransport::fetchPushOptions() { return hub_->pushOptions(session()); }

MessagingResult<> HubTransport::updatePushOptions(const PushOptions& options) {
  return hub_->setPushOptions(session(), options);
}

MessagingHub::SessionId HubTransport::session() const {
  std::lock_guard lock(mutex_);
  return session_.value_or(noSession);
}

}  // namespace services
