#pragma once

#include <vector>

#include "services/messaging/GroupEvent.h"
#include "services/messaging/Message.h"
#include "services/messaging/MessagingTypes.h"
#include "services/messaging/ReadAck.h"

namespace services {

// Where a transport hands what the service sends to one logged-in session. Called from any
// thread, never while the transport holds a lock of its own.
class MessagingInbox {
 public:
  virtual ~MessagingInbox() = default;

  // Chat and command messages for the user, in the order they were sent.
  virtual void receive(const std::vector<Message>& messages) = 0;
  virtual void receive(const GroupEvent& event) = 0;
  // Receipts for the user's own one-to-one messages.
  virtual void receive(const std::vector<ReadAck>& /*acks*/) {}
  virtual void connectionChanged(ConnectionState state) = 0;
  // Another login of the same account ended this session.
  virtual void loggedInElsewhere() = 0;
};

}  // namespace services
