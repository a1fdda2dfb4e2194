#pragma once

#include <memory>

#include "core/context/MessagingAccount.h"

namespace kit {
class DispatchQueue;
}
namespace services {
class Messaging;
}

// The login state's messaging account operations, served by the application's messaging client.
class ServiceMessagingAccount final : public MessagingAccount {
 public:
  explicit ServiceMessagingAccount(std::shared_ptr<services::Messaging> messaging);

  // The client's login blocks until the service answers, so it runs off the main loop. A
  // successful login also brings the user's local messaging data to the current format.
  void login(const std::string& userName, const std::string& password, LoginCompletion completion) override;
  // Also unbinds the device from remote push.
  void logout(LogoutCompletion completion) override;

 private:
  std::shared_ptr<services::Messaging> messaging_;
  // Account operations one at a time: a second login waits for the first.
  std::shared_ptr<kit::DispatchQueue> queue_;
};
