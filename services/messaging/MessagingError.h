#pragma once

#include <string>

namespace services {

enum class MessagingErrorCode {
  InvalidAppKey = 100,
  InvalidUserName = 101,
  AuthenticationFailed = 102,
  ReservedUserName = 103,
  NotLoggedIn = 104,
  LocalStoreUnavailable = 105,
  RecipientNotFound = 200,
  GroupNotFound = 201,
  NotGroupMember = 202,
  UnsupportedChatType = 203,
  InvalidMessage = 204,
  ServiceUnavailable = 300,
};

// A failed messaging operation: a code to act on and a text to show the user.
struct MessagingError {
  MessagingErrorCode code;
  std::string description;

  // The error with the standard description of its code.
  static MessagingError make(MessagingErrorCode code);

  bool operator==(const MessagingError&) const = default;
};

}  // namespace services
