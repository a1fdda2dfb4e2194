#pragma once

#include <string>

#include "kit/foundation/Result.h"

namespace services {

enum class MessagingErrorCode {
  invalidAppKey = 100,
  invalidUserName = 101,
  authenticationFailed = 102,
  reservedUserName = 103,
  notLoggedIn = 104,
  localStoreUnavailable = 105,
  recipientNotFound = 200,
  groupNotFound = 201,
  notGroupMember = 202,
  unsupportedChatType = 203,
  invalidMessage = 204,
  serviceUnavailable = 300,
};

// A failed messaging operation: a code to act on and a text to show the user.
struct MessagingError {
  MessagingErrorCode code;
  std::string description;

  // The error with the standard description of its code.
  static MessagingError make(MessagingErrorCode code);

  bool operator==(const MessagingError&) const = default;
};

// What a messaging operation ends with: its value (none by default), or the error that kept it
// from succeeding.
template <class T = void>
using MessagingResult = kit::Result<T, MessagingError>;

}  // namespace services
