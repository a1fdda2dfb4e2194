/*
 * Moves one connection through the states ready, running and ended. start registers the connection
 * with NetworkActivity and hands the request to the network thread with a sink. The sink posts
 * each TransferEvent to the main run loop, where deliver turns it into a delegate call. end is the
 * only way out of running, so the activity entry is removed once, whether the transfer finishes,
 * fails, is cancelled or loses its delegate.
 */
#include "kit/net/UrlConnection.h"

#include <cassert>
#include <type_traits>

#include "kit/foundation/MainThread.h"
#include "kit/foundation/RunLoop.h"
#include "kit/net/NetworkActivity.h"
#include "kit/net/internal/CurlTransfer.h"
#include "kit/net/internal/NetworkThread.h"
#include "kit/net/internal/SendDelegate.h"
#include "kit/net/internal/TransferEvent.h"

namespace kit {

std::shared_ptr<UrlConnection> UrlConnection::create(UrlRequest request,
                                                     std::weak_ptr<UrlConnectionDelegate> delegate) {
  return std::make_shared<UrlConnection>(Key{}, std::move(request), std::move(delegate));
}

UrlExchange UrlConnection::send(UrlRequest request, Completion completion) {
  return UrlExchange(SendDelegate::start(std::move(request), std::move(completion)));
}

UrlConnection::UrlConnection(Key, UrlRequest request, std::weak_ptr<UrlConnectionDelegate> delegate)
    : request_(std::move(request)), delegate_(std::move(delegate)) {}

UrlConnection::~UrlConnection() {
  // During destruction weak_from_this no longer locks, so events already posted are dropped by the
  // sink; cancel only removes the activity entry and stops the transfer.
  if (state_ == State::running) cancel();
}

void UrlConnection::start() {
  assertMainThread("UrlConnection::start");
  assert(state_ == State::ready && "a connection starts once");
  state_ = State::running;
  NetworkActivity::connectionStarted(request_);
  // Events hop to the main loop and find the connection there only if it still exists.
  auto sink = [connection = weak_from_this()](TransferEvent event) {
    RunLoop::main().post([connection, event = std::move(event)] {
      if (auto self = connection.lock()) self->deliver(event);
    });
  };
  // An unsupported scheme never reaches the network thread, and transferId_ stays 0. The error
  // still goes through the sink, so the delegate hears it later on the main loop, never from
  // inside start.
  if (auto supported = CurlTransfer::checkScheme(request_.url); !supported) {
    sink(TransferEvent{std::move(supported).error()});
    return;
  }
  transferId_ = NetworkThread::shared().add(request_, std::move(sink));
}

void UrlConnection::cancel() {
  assertMainThread("UrlConnection::cancel");
  const bool wasRunning = state_ == State::running;
  // end runs first so that deliver drops anything already queued; a zero transferId_ means nothing
  // was added to the network thread.
  end();
  if (wasRunning && transferId_ != 0) NetworkThread::shared().cancel(transferId_);
}

void UrlConnection::deliver(const TransferEvent& event) {
  if (state_ != State::running) return;  // cancelled: drop what was already on its way
  const auto delegate = delegate_.lock();
  // With the delegate gone, nobody is listening, so the transfer is stopped too.
  if (!delegate) {
    cancel();
    return;
  }
  std::visit(
      [&](const auto& value) {
        using Kind = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<Kind, UrlResponse>) {
          delegate->didReceiveResponse(*this, value);
        } else if constexpr (std::is_same_v<Kind, Data>) {
          delegate->didReceiveData(*this, value);
        } else if constexpr (std::is_same_v<Kind, TransferEvent::BodySent>) {
          delegate->didSendBodyData(*this, value.bytesWritten, value.totalBytesWritten,
                                    value.totalBytesExpectedToWrite);
        } else if constexpr (std::is_same_v<Kind, TransferEvent::Finished>) {
          // The state is ended before the delegate runs, so a cancel or release from inside the
          // callback finds nothing left to stop.
          end();
          delegate->didFinishLoading(*this);
        } else {
          // The last alternative is the Error, which also ends the connection before the delegate
          // hears it.
          end();
          delegate->didFailWithError(*this, value);
        }
      },
      event.value);
}

void UrlConnection::end() {
  if (state_ == State::running) NetworkActivity::connectionEnded(request_);
  state_ = State::ended;
}

}  // namespace kit
