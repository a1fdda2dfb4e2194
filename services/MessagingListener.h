#pragma once

#include <optional>
#include <vector>

#include "services/messaging/GroupEvent.h"
#include "services/messaging/Message.h"
#include "services/messaging/MessagingError.h"
#include "services/messaging/MessagingTypes.h"

namespace services {

// Hears the messaging client's events, always on the main run loop. The client holds its
// listeners weakly: a listener that has gone away is simply not called. Every method does
// nothing unless overridden.
class MessagingListener {
 public:
  virtual ~MessagingListener() = default;

  virtual void connectionStateChanged(ConnectionState /*state*/) {}
  virtual void autoLoginFinished(const MessagingResult<>& /*loggedIn*/) {}
  // The account logged in on another device; this client is logged out.
  virtual void loggedInElsewhere() {}
  // A conversation was added or removed.
  virtual void conversationListChanged() {}
  // Chat messages arrived, already stored in their conversations: unread, but for those the user
  // sent from another device.
  virtual void messagesReceived(const std::vector<Message>& /*messages*/) {}
  // The receivers read these messages of the user's (stored as read-acked).
  virtual void readAcksReceived(const std::vector<Message>& /*messages*/) {}
  // Command messages arrived; they are not stored.
  virtual void commandMessagesReceived(const std::vector<Message>& /*messages*/) {}

  virtual void groupLeft(const GroupEvent& /*event*/) {}
  virtual void joinApplicationReceived(const GroupEvent& /*event*/) {}
  virtual void groupJoined(const GroupEvent& /*event*/) {}
  virtual void applicationDeclined(const GroupEvent& /*event*/) {}
  virtual void applicationAccepted(const GroupEvent& /*event*/) {}
  virtual void invitationReceived(const GroupEvent& /*event*/) {}
};

}  // namespace services
