#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "kit/foundation/Value.h"
#include "kit/net/UrlExchange.h"
#include "kit/net/UrlRequest.h"
#include "services/messaging/MessagingError.h"

namespace services {

// The relay's answer to one request: its JSON object, or why there is none (the relay's refusal
// by its code, or ServiceUnavailable when no usable answer came).
struct RelayReply {
  kit::Value body;
  std::optional<MessagingError> error;

  bool ok() const { return !error.has_value(); }
};

// One request to the relay over kit::UrlConnection, answered on the main run loop.
class RelayExchange final {
  struct Key {};

 public:
  using Completion = std::function<void(const RelayReply& reply)>;

  // Main loop only. Starts the request; `completion` runs once on the main loop. Keep the
  // exchange while it runs: letting it go, or cancel(), ends it unanswered.
  static std::shared_ptr<RelayExchange> start(kit::UrlRequest request, Completion completion);
  // Any thread: makes the request and waits for its answer. On the main thread (`onMainThread`)
  // it keeps the main loop running meanwhile; elsewhere it hands the request to the main loop.
  static RelayReply perform(kit::UrlRequest request, bool onMainThread);

  explicit RelayExchange(Key) {}
  void cancel() { exchange_.cancel(); }

 private:
  kit::UrlExchange exchange_;
};

}  // namespace services
