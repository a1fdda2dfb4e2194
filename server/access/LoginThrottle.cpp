#include "server/access/LoginThrottle.h"

#include "server/access/WaitText.h"

namespace school {
namespace {

// Refuses a device or an address that failed on too many accounts.
kit::Result<void, ApiRefusal> checkLockedOut(const FailureLedger& ledger, const std::string& key, double now) {
  const auto wait = ledger.check(key, now);
  if (wait.verdict == FailureLedger::Verdict::open) return {};
  return refuse(ApiState::badRequest, "登录失败次数过多，请" + waitText(wait.seconds) + "后再试");
}

}  // namespace

LoginThrottle::LoginThrottle(const AbuseLimits& limits)
    : accounts_(limits.loginPerAccount), devices_(limits.loginPerDevice), clients_(limits.loginPerClient) {}

kit::Result<void, ApiRefusal> LoginThrottle::check(const LoginAttempt& attempt, double now) const {
  KIT_TRY(checkLockedOut(clients_, attempt.client, now));
  KIT_TRY(checkLockedOut(devices_, attempt.device, now));
  const auto wait = accounts_.check(attempt.account, now);
  switch (wait.verdict) {
    case FailureLedger::Verdict::open: return {};
    case FailureLedger::Verdict::paused:
      return refuse(ApiState::badRequest, "密码错误次数较多，请" + waitText(wait.seconds) + "后再试");
    case FailureLedger::Verdict::locked:
      return refuse(ApiState::badRequest, "密码错误次数过多，账号已锁定，请" + waitText(wait.seconds) + "后再试");
  }
  return {};
}

void LoginThrottle::failed(const LoginAttempt& attempt, double now) {
  accounts_.fail(attempt.account, now);
  devices_.fail(attempt.device, now);
  clients_.fail(attempt.client, now);
}

// The device keeps its count: its own account's right password must not buy it fresh guesses.
void LoginThrottle::succeeded(const LoginAttempt& attempt) { accounts_.succeed(attempt.account); }

}  // namespace school
