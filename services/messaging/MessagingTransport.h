#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/foundation/Data.h"
#include "kit/foundation/Result.h"
#include "services/messaging/Group.h"
#include "services/messaging/Message.h"
#include "services/messaging/MessagingError.h"
#include "services/messaging/PushOptions.h"

namespace kit {
struct UrlRequest;
}

namespace services {

class MessagingInbox;

// The way from a messaging client to its service: the hub in this process, or the school
// service's relay over HTTP. One transport serves one client and at most one session at a time.
// Blocking calls wait for the service; none is made on the transport's own callbacks.
class MessagingTransport {
 public:
  virtual ~MessagingTransport() = default;

  // Opens the session; from then on the service's messages and events go to `inbox`.
  virtual MessagingResult<> login(const std::string& appKey, const std::string& userName, const std::string& password,
                                  std::weak_ptr<MessagingInbox> inbox) = 0;
  virtual MessagingResult<> logout(bool unbindPushToken) = 0;
  // Ends the session without waiting for the service: for a client that goes away.
  virtual void endSession() = 0;
  virtual MessagingResult<> bindPushToken(const std::string& pushCertificateName, const kit::Data& deviceToken) = 0;
  // In the background the service pushes instead of delivering at once where it can.
  virtual void setInBackground(bool inBackground) = 0;
  // The service stamps the sender itself; `done` gets the outcome, on any thread.
  virtual void send(const Message& message, std::function<void(MessagingResult<>)> done) = 0;
  // Tells `to` that the user read its message `messageId`; `done` as for send.
  virtual void sendReadAck(const std::string& to, const std::string& messageId,
                           std::function<void(MessagingResult<>)> done) = 0;
  virtual kit::Result<std::vector<Group>, MessagingError> fetchGroups() = 0;
  virtual kit::Result<PushOptions, MessagingError> fetchPushOptions() = 0;
  virtual MessagingResult<> updatePushOptions(const PushOptions& options) = 0;
  // Adds the session's credentials to a fetch of one of the service's files by its address, as
  // the transport's own fetches of arriving files carry them; any other request is left alone.
  virtual void authorizeFileRequest(kit::UrlRequest& request) const = 0;
};

}  // namespace services
