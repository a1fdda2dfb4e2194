#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "kit/foundation/Data.h"
#include "kit/net/UrlRequest.h"
#include "services/messaging/Message.h"
#include "services/messaging/MessagingTypes.h"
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
  // A message's file, for the conversation `to` of `chatType`: the relay answers {"url"}, the
  // file's address on the service.
  kit::UrlRequest uploadAttachment(const std::string& token, const std::string& to, ChatType chatType,
                                   const std::string& extension, kit::Data bytes) const;
  // The file at `url`, one of attachmentUrl's.
  kit::UrlRequest downloadAttachment(const std::string& token, const std::string& url) const;
  // Lets a fetch made elsewhere (an image loader's) in as downloadAttachment is: the token goes
  // only on a request for one of the relay's files, at its full address.
  void authorizeAttachmentFetch(kit::UrlRequest& request, const std::string& token) const;
  // The full address of a file the relay keeps, from its address as a message carries it (full,
  // or a path on the service); nothing for an address anywhere else, so that a client fetches
  // only from the service.
  std::optional<std::string> attachmentUrl(const std::string& remoteUrl) const;
  // Everything in the user's mailbox after `after`; the relay holds it while there is nothing.
  kit::UrlRequest poll(const std::string& token, std::int64_t after) const;
  kit::UrlRequest groups(const std::string& token) const;
  kit::UrlRequest pushOptions(const std::string& token) const;
  kit::UrlRequest updatePushOptions(const std::string& token, const PushOptions& options) const;

 private:
  kit::UrlRequest request(std::string method, const std::string& path, const std::string& token, const kit::Value& body,
                          double timeoutSeconds) const;
  static void authorize(kit::UrlRequest& request, const std::string& token);

  std::string relayUrl_;
  std::string origin_;  // "scheme://host[:port]" of relayUrl_
  Timing timing_;
};

}  // namespace services
