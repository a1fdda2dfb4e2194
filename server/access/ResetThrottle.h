#pragma once

#include <string>

#include "kit/foundation/Result.h"

#include "server/access/AbuseLimits.h"
#include "server/access/FailureLedger.h"
#include "server/access/SendLedger.h"
#include "server/routing/ApiRefusal.h"

namespace school {

// Limits the password reset by SMS code: codes per phone number and per client (a few an hour, a
// pause between two), and wrong codes per phone number over all its codes, after which resetting
// that number is locked. Without it, asking for new codes gives fresh guesses without end.
class ResetThrottle {
 public:
  explicit ResetThrottle(const AbuseLimits& limits);

  // Refuses sending a code now; sent() once it went out.
  kit::Result<void, ApiRefusal> checkSend(const std::string& tel, const std::string& client, double now) const;
  void sent(const std::string& tel, const std::string& client, double now);

  // Refuses checking a code now; then wrongCode() or accepted().
  kit::Result<void, ApiRefusal> checkGuess(const std::string& tel, double now) const;
  void wrongCode(const std::string& tel, double now);
  void accepted(const std::string& tel);

 private:
  SendLedger phones_;
  SendLedger clients_;
  FailureLedger guesses_;
};

}  // namespace school
