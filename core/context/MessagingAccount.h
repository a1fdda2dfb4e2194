#pragma once

#include <optional>
#include <string>

#include "core/context/HookSlot.h"

// The messaging client's account operations that the login state needs. The messaging service
// installs its implementation at start-up.
class MessagingAccount : public HookSlot<MessagingAccount> {
 public:
  virtual ~MessagingAccount() = default;

  // Logs in and waits for the answer; on failure answers the error's description.
  virtual std::optional<std::string> login(const std::string& userName, const std::string& password) = 0;
  // Logs out and unbinds the device from remote push; answers whether that succeeded.
  virtual bool logout() = 0;
};
