#pragma once

#include <functional>
#include <string>

#include "kit/foundation/Value.h"

// The end every login shares, the login screen's and the silent re-login's: the messaging
// account named in the accepted login's data signs in to the messaging client, and only then is
// the login state stored.
class LoginFinisher {
 public:
  enum class Outcome {
    loggedIn,
    // The data names no messaging account: the server is told to repair it, nothing is stored.
    missingMessagingAccount,
    // The messaging client refused; its reason was shown.
    messagingFailed,
  };
  using Completion = std::function<void(Outcome outcome)>;

  // `data` is the login reply's "data"; `missingAccountText` is shown when it names no messaging
  // account. `done` runs on the main loop, at once when nothing is left to wait for.
  static bool hasMessagingAccount(const kit::Value& data);
  static void finish(const kit::Value& data, const std::string& missingAccountText, Completion done);

 private:
  LoginFinisher() = delete;
};
