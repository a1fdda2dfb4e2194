#pragma once

#include <cstdint>
#include <string>

#include "kit/net/UrlRequest.h"
#include "services/messaging/Message.h"
#include "services/messaging/PushOptions.h"

namespace services {

// The requests the school service's relay answers, under its address ("messaging"."relay_url"):
// JSON bodies, and the session's token as "Authorization: Bearer" on all but the login.
class RelayApi {
 public:
  struct Timing {
    double requestSeconds = 20;
    // Longer than the relay holds a poll that finds nothing new.
    double pollSeconds = 40;
  };

  RelayApi(std::string relayUrl, Timing timing);

  kit::UrlRequest login(const std::string& appKey, const std::string& userName, const std::string& password) const;
  kit::UrlRequest logout(const std::string& token) const;
  kit::UrlRequest send(const std::string& token, const Message& message) const;
  kit::UrlRequest readAck(const std::string& token, const std::string& to, const std::string& messageId) const;
  // Everything in the user's mailbox after `after`; the relay holds it while there is nothing.
  kit::UrlRequest poll(const std::string& token, std::int64_t after) const;
  kit::UrlRequest groups(const std::string& token) const;
  kit::UrlRequest pushOptions(const std::string& token) const;
  kit::UrlRequest updatePushOptions(const std::string& token, const PushOptions& options) const;

 private:
  kit::UrlRequest request(std::string method, const std::string& path, const std::string& token, const kit::Value& body,
                          double timeoutSeconds) const;

  std::string relayUrl_;
  Timing timing_;
};

}  // namespace services
