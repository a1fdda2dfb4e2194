#pragma once

#include <optional>
#include <string>

#include "server/AbuseLimits.h"
#include "server/ApiReply.h"
#include "server/FailureLedger.h"

namespace school {

// Wrong passwords slow an account down and then lock it; a client address that fails on many
// accounts is locked as well. Another account's right password on the same client still works
// while only the first account is locked.
class LoginThrottle {
 public:
  LoginThrottle(FailurePolicy perAccount, FailurePolicy perClient);

  // The refusal for a login attempt that must wait, or nothing.
  std::optional<ApiReply> refusal(const std::string& account, const std::string& client, double now) const;
  void failed(const std::string& account, const std::string& client, double now);
  void succeeded(const std::string& account);

 private:
  FailureLedger accounts_;
  FailureLedger clients_;
};

}  // namespace school
