#pragma once

#include <functional>
#include <memory>

#include "kit/net/UrlExchange.h"
#include "kit/net/UrlRequest.h"
#include "services/messaging/RelayReply.h"

namespace services {

// One request to the relay over kit::UrlConnection, answered on the main run loop.
class RelayExchange final {
  struct Key {};

 public:
  using Completion = std::function<void(const RelayReply& reply)>;

  // Main loop only. Starts the request; `completion` runs once on the main loop. Keep the
  // exchange while it runs: letting it go, or cancel(), ends it unanswered.
  static std::shared_ptr<RelayExchange> start(kit::UrlRequest request, Completion completion);
  // Off the main thread only (the main loop must stay free to carry the request): hands the
  // request to the main loop and waits for its answer.
  static RelayReply perform(kit::UrlRequest request);

  explicit RelayExchange(Key) {}
  void cancel() { exchange_.cancel(); }

 private:
  kit::UrlExchange exchange_;
};

}  // namespace services
