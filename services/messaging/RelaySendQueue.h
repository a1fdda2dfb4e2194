#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include "kit/net/UrlRequest.h"
#include "services/messaging/MessagingError.h"
#include "services/messaging/RelayReply.h"

namespace services {

class RelayExchange;

// Sends to the relay one request at a time, in the order they were queued, so that the relay
// keeps a user's messages in the order they were written. Main loop only.
class RelaySendQueue : public std::enable_shared_from_this<RelaySendQueue> {
 public:
  // The request, made when its turn comes; nothing when it can no longer be made (the session
  // ended meanwhile).
  using MakeRequest = std::function<std::optional<kit::UrlRequest>()>;
  using Done = std::function<void(std::optional<MessagingError> error)>;

  void push(MakeRequest makeRequest, Done done);

 private:
  struct Item {
    MakeRequest makeRequest;
    Done done;
  };

  void sendNext();
  void sent(const RelayReply& reply);

  std::deque<Item> items_;
  std::shared_ptr<RelayExchange> current_;
  bool draining_ = false;
};

}  // namespace services
