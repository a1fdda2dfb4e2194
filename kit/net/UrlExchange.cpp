/*
 * Wraps a SendDelegate in a move-only handle. Destroying the handle or assigning over it cancels
 * the delegate; detach is the only way to let go without cancelling.
 */
#include "kit/net/UrlExchange.h"

#include <utility>

#include "kit/net/internal/SendDelegate.h"

namespace kit {

UrlExchange::UrlExchange(std::shared_ptr<SendDelegate> delegate) : delegate_(std::move(delegate)) {}

UrlExchange::~UrlExchange() { cancel(); }

UrlExchange& UrlExchange::operator=(UrlExchange&& other) noexcept {
  if (this != &other) {
    cancel();
    delegate_ = std::move(other.delegate_);
  }
  return *this;
}

void UrlExchange::cancel() {
  // std::exchange clears the pointer before the call, so a second cancel or detach, or one on a
  // moved-from handle, does nothing.
  if (const auto delegate = std::exchange(delegate_, nullptr)) delegate->cancel();
}

void UrlExchange::detach() {
  if (const auto delegate = std::exchange(delegate_, nullptr)) delegate->keepUntilEnd();
}

}  // namespace kit
