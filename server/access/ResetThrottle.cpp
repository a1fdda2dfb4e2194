/*
 * Gates the SMS password reset with two SendLedgers, one per phone number and one per client, and
 * a FailureLedger of wrong codes per phone. checkSend consults the guess lock first, so a phone
 * locked for wrong codes cannot get new codes either. Callers report outcomes through sent,
 * wrongCode and accepted, which feed the same ledgers that the checks read.
 */
#include "server/access/ResetThrottle.h"

#include <algorithm>

#include "server/access/WaitText.h"

namespace school {

ResetThrottle::ResetThrottle(const AbuseLimits& limits)
    : phones_(limits.resetCodesPerPhone), clients_(limits.resetCodesPerClient), guesses_(limits.resetGuessesPerPhone) {}

kit::Result<void, ApiRefusal> ResetThrottle::checkSend(const std::string& tel, const std::string& client,
                                                       double now) const {
  KIT_TRY(checkGuess(tel, now));
  // The longer of the two waits applies, so either ledger alone can hold the send back.
  const double wait = std::max(phones_.waitFor(tel, now), clients_.waitFor(client, now));
  if (wait <= 0) return {};
  return refuse(ApiState::badRequest, "验证码发送过于频繁，请" + waitText(wait) + "后再试");
}

void ResetThrottle::sent(const std::string& tel, const std::string& client, double now) {
  phones_.record(tel, now);
  clients_.record(client, now);
}

kit::Result<void, ApiRefusal> ResetThrottle::checkGuess(const std::string& tel, double now) const {
  const auto wait = guesses_.check(tel, now);
  if (wait.verdict == FailureLedger::Verdict::open) return {};
  return refuse(ApiState::badRequest,
                "验证码错误次数过多，该手机号暂不能重置密码，请" + waitText(wait.seconds) + "后再试");
}

void ResetThrottle::wrongCode(const std::string& tel, double now) { guesses_.fail(tel, now); }

void ResetThrottle::accepted(const std::string& tel) { guesses_.succeed(tel); }

}  // namespace school
