#pragma once

#include <string>

#include "kit/foundation/Result.h"

#include "server/access/AbuseLimits.h"
#include "server/access/FailureLedger.h"
#include "server/routing/ApiRefusal.h"

namespace school {

// Who tries to log in: the account, the device the app names, and the client address.
struct LoginAttempt {
  const std::string& account;
  const std::string& device;
  const std::string& client;
};

// Wrong passwords slow an account down and then lock it; a device that fails on many accounts is
// locked as well. The client address has a lock of its own, set high: a school's parents often
// share one address, and one of them guessing must not lock out the rest. Another account's right
// password on the same device still works while only the first account is locked.
class LoginThrottle {
 public:
  explicit LoginThrottle(const AbuseLimits& limits);

  // Refuses a login attempt that must wait.
  kit::Result<void, ApiRefusal> check(const LoginAttempt& attempt, double now) const;
  void failed(const LoginAttempt& attempt, double now);
  void succeeded(const LoginAttempt& attempt);

 private:
  FailureLedger accounts_;
  FailureLedger devices_;
  FailureLedger clients_;
};

}  // namespace school
