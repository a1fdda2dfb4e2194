#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "kit/foundation/Value.h"
#include "kit/net/UrlRequest.h"
#include "services/messaging/MessagingError.h"
#include "services/messaging/RelayReply.h"

namespace services {

class RelayExchange;

// Sends to the relay one request at a time, in the order they were queued, so that the relay
// keeps a user's messages in the order they were written. An item may take several requests
// (a file, then the message naming it); a failed step ends its item. Main loop only.
class RelaySendQueue : public std::enable_shared_from_this<RelaySendQueue> {
 public:
  // The request, made when its turn comes; nothing when it can no longer be made (the session
  // ended meanwhile).
  using MakeRequest = std::function<std::optional<kit::UrlRequest>()>;
  // A step's request, made from the answer to the step before it (null for the first).
  using MakeStep = std::function<std::optional<kit::UrlRequest>(const kit::Value& previousAnswer)>;
  using Done = std::function<void(MessagingResult<> outcome)>;

  void push(MakeRequest makeRequest, Done done);
  void push(std::vector<MakeStep> steps, Done done);

 private:
  struct Item {
    std::deque<MakeStep> steps;
    Done done;
  };

  void sendNext();
  void answered(const RelayReply& reply);
  // Ends the front item with `outcome` and goes on with the next.
  void finishFront(MessagingResult<> outcome);

  std::deque<Item> items_;
  kit::Value previousAnswer_;
  std::shared_ptr<RelayExchange> current_;
  bool draining_ = false;
};

}  // namespace services
