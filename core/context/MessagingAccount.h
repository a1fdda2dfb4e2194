#pragma once

#include <functional>
#include <string>

#include "kit/foundation/Result.h"

// The messaging client's account operations that the login state needs. The messaging service
// puts its implementation into the application context at start-up.
class MessagingAccount {
 public:
  // Runs on the main loop; a failure's description is the text to show.
  using LoginCompletion = std::function<void(const kit::Result<void>& loggedIn)>;
  using LogoutCompletion = std::function<void(const kit::Result<void>& loggedOut)>;

  virtual ~MessagingAccount() = default;

  // Logs in without holding up the main loop; `completion` runs on it once the service answered.
  virtual void login(const std::string& userName, const std::string& password, LoginCompletion completion) = 0;
  // Logs out and unbinds the device from remote push without holding up the main loop;
  // `completion` runs on it once the service answered.
  virtual void logout(LogoutCompletion completion) = 0;
};
