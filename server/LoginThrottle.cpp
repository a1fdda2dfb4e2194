/*
 * Decides whether a login attempt must wait, and records its outcome, using two FailureLedgers:
 * one keyed by account and one by client address.
 */
#include "server/LoginThrottle.h"

#include "server/WaitText.h"

namespace school {

LoginThrottle::LoginThrottle(FailurePolicy perAccount, FailurePolicy perClient)
    : accounts_(perAccount), clients_(perClient) {}

std::optional<ApiReply> LoginThrottle::refusal(const std::string& account, const std::string& client,
                                               double now) const {
  // The client is checked first, so a locked client is refused with the client message whatever
  // the account's state.
  if (const auto wait = clients_.check(client, now); wait.verdict != FailureLedger::Verdict::open) {
    return ApiReply::failure(ApiState::badRequest, "登录失败次数过多，请" + waitText(wait.seconds) + "后再试");
  }
  const auto wait = accounts_.check(account, now);
  switch (wait.verdict) {
    case FailureLedger::Verdict::open: return std::nullopt;
    case FailureLedger::Verdict::paused:
      return ApiReply::failure(ApiState::badRequest, "密码错误次数较多，请" + waitText(wait.seconds) + "后再试");
    case FailureLedger::Verdict::locked:
      return ApiReply::failure(ApiState::badRequest,
                               "密码错误次数过多，账号已锁定，请" + waitText(wait.seconds) + "后再试");
  }
  return std::nullopt;
}

void LoginThrottle::failed(const std::string& account, const std::string& client, double now) {
  accounts_.fail(account, now);
  // A wrong password counts against both the account and the client.
  clients_.fail(client, now);
}

// Only the account's ledger learns of a success; the client's ledger is not touched.
void LoginThrottle::succeeded(const std::string& account) { accounts_.succeed(account); }

}  // namespace school
