#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "kit/net/UrlConnectionDelegate.h"
#include "kit/net/UrlExchange.h"
#include "kit/net/UrlRequest.h"
#include "kit/net/UrlResponse.h"
#include "kit/net/UrlResult.h"

namespace kit {

struct TransferEvent;

// Loads one UrlRequest on the shared network thread and reports to its delegate on the main run
// loop. Use it from the main thread only. The owner keeps it alive while it loads; destroying it
// cancels it. The delegate is held weakly: once it is gone the connection cancels itself.
class UrlConnection : public std::enable_shared_from_this<UrlConnection> {
  struct Key {};

 public:
  // The completion of `send`: the reply, or the error the exchange ended with.
  using Completion = std::function<void(UrlResult result)>;

  // Made ready, not started.
  static std::shared_ptr<UrlConnection> create(UrlRequest request, std::weak_ptr<UrlConnectionDelegate> delegate);
  // Loads `request` and calls `completion` once on the main run loop, unless the exchange it
  // answers is let go of or cancelled first.
  static UrlExchange send(UrlRequest request, Completion completion);

  UrlConnection(Key, UrlRequest request, std::weak_ptr<UrlConnectionDelegate> delegate);
  ~UrlConnection();
  UrlConnection(const UrlConnection&) = delete;
  UrlConnection& operator=(const UrlConnection&) = delete;

  // Starts loading; once only.
  void start();
  // No event reaches the delegate after this returns, even one already on its way.
  void cancel();

  const UrlRequest& request() const { return request_; }

 private:
  enum class State { ready, running, ended };

  void deliver(const TransferEvent& event);
  // Leaves the running state, counted by NetworkActivity while it lasted.
  void end();

  UrlRequest request_;
  std::weak_ptr<UrlConnectionDelegate> delegate_;
  State state_ = State::ready;
  std::uint64_t transferId_ = 0;
};

}  // namespace kit
