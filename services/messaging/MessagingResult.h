#pragma once

#include <optional>
#include <utility>

#include "services/messaging/MessagingError.h"

namespace services {

// The answer of a blocking call: a value, or the error that kept it from coming.
template <class T>
struct MessagingResult {
  T value{};
  std::optional<MessagingError> error;

  static MessagingResult success(T value) { return MessagingResult{std::move(value), std::nullopt}; }
  static MessagingResult failure(MessagingError error) { return MessagingResult{T{}, std::move(error)}; }

  bool ok() const { return !error.has_value(); }
};

}  // namespace services
