#pragma once

namespace school {

// Why the relay refused a request. The numbers travel as the answer's "code" and are the ones
// the messaging clients know.
enum class RelayError {
  invalidAppKey = 100,
  invalidUserName = 101,
  authenticationFailed = 102,
  reservedUserName = 103,
  notLoggedIn = 104,
  recipientNotFound = 200,
  groupNotFound = 201,
  notGroupMember = 202,
  unsupportedChatType = 203,
  invalidMessage = 204,
  attachmentNotFound = 205,
  notConversationMember = 206,
  serviceUnavailable = 300,
};

// The HTTP status that goes with the refusal.
int httpStatusOf(RelayError error);
// A short English text for the answer's "error" (clients show their own words).
const char* textOf(RelayError error);

}  // namespace school
