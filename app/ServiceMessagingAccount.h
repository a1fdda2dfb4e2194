#pragma once

#include <memory>

#include "core/context/MessagingAccount.h"

namespace services {
class Messaging;
}

// The login state's messaging account operations, served by the application's messaging client.
class ServiceMessagingAccount final : public MessagingAccount {
 public:
  explicit ServiceMessagingAccount(std::shared_ptr<services::Messaging> messaging);

  // A successful login also brings the user's local messaging data to the current format.
  std::optional<std::string> login(const std::string& userName, const std::string& password) override;
  // Also unbinds the device from remote push.
  bool logout() override;

 private:
  std::shared_ptr<services::Messaging> messaging_;
};
