/*
 * Maps each RelayError to the HTTP status and the short text of a refusal, so a caller only has to
 * choose the reason.
 */
#include "server/relay/RelayError.h"

namespace school {

int httpStatusOf(RelayError error) {
  // Bad input gives 400, a missing or failed login 401, a refused right 403, a missing target 404,
  // and a store that cannot keep the request 503.
  switch (error) {
    case RelayError::invalidAppKey:
    case RelayError::invalidUserName:
    case RelayError::unsupportedChatType:
    case RelayError::invalidMessage: return 400;
    case RelayError::authenticationFailed:
    case RelayError::notLoggedIn: return 401;
    case RelayError::reservedUserName:
    case RelayError::notGroupMember:
    case RelayError::notConversationMember: return 403;
    case RelayError::recipientNotFound:
    case RelayError::groupNotFound:
    case RelayError::attachmentNotFound: return 404;
    case RelayError::serviceUnavailable: return 503;
  }
  // Both switches name every enumerator and have no default; a value outside the enumeration falls
  // through to 500 here and to "relay error" in textOf.
  return 500;
}

const char* textOf(RelayError error) {
  switch (error) {
    case RelayError::invalidAppKey: return "invalid app key";
    case RelayError::invalidUserName: return "invalid user name";
    case RelayError::authenticationFailed: return "wrong user name or password";
    case RelayError::reservedUserName: return "the name is reserved for the service";
    case RelayError::notLoggedIn: return "not logged in";
    case RelayError::recipientNotFound: return "no such recipient";
    case RelayError::groupNotFound: return "no such group";
    case RelayError::notGroupMember: return "not a member of the group";
    case RelayError::unsupportedChatType: return "unsupported chat type";
    case RelayError::invalidMessage: return "invalid message";
    case RelayError::attachmentNotFound: return "no such attachment";
    case RelayError::notConversationMember: return "not a member of the conversation";
    case RelayError::serviceUnavailable: return "the relay cannot store the request now";
  }
  return "relay error";
}

}  // namespace school
