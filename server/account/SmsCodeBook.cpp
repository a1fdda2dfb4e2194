/*
 * Holds one six-digit code per phone under a mutex, each with an expiry time and a count of wrong
 * tries.
 */
#include "server/account/SmsCodeBook.h"

#include "server/access/Crypto.h"

namespace school {

SmsCodeBook::SmsCodeBook(double lifetimeSeconds) : lifetimeSeconds_(lifetimeSeconds) {}

std::string SmsCodeBook::issue(const std::string& tel, double now) {
  // Made before locking. Issuing clears the expired codes of all phones, and the new code starts
  // at zero wrong tries.
  std::string code = randomDigits(6);
  std::lock_guard lock(mutex_);
  dropExpired(now);
  codes_[tel] = Entry{code, now + lifetimeSeconds_, 0};
  return code;
}

SmsCodeBook::Check SmsCodeBook::check(const std::string& tel, const std::string& code, double now) {
  std::lock_guard lock(mutex_);
  const auto found = codes_.find(tel);
  if (found == codes_.end()) return Check::missing;
  if (now >= found->second.expiresAt) {
    codes_.erase(found);
    return Check::expired;
  }
  // An accepted code is kept; the caller discards it once it has been used.
  if (constantTimeEquals(found->second.code, code)) return Check::accepted;
  // The fifth wrong try erases the code, so the next check answers missing.
  if (++found->second.wrongTries >= maxWrongTries) codes_.erase(found);
  return Check::wrong;
}

void SmsCodeBook::discard(const std::string& tel) {
  std::lock_guard lock(mutex_);
  codes_.erase(tel);
}

void SmsCodeBook::dropExpired(double now) {
  std::erase_if(codes_, [now](const auto& entry) { return now >= entry.second.expiresAt; });
}

}  // namespace school
