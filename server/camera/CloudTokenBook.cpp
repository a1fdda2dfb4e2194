/*
 * Issues random tokens and stores each grant under the token's SHA-256, so every lookup hashes the
 * presented token.
 */
#include "server/camera/CloudTokenBook.h"

#include <utility>

#include "server/access/Crypto.h"

namespace school {

CloudTokenBook::CloudTokenBook(double lifetimeSeconds, SessionCheck sessionIsLive)
    : lifetimeSeconds_(lifetimeSeconds), sessionIsLive_(std::move(sessionIsLive)) {}

std::string CloudTokenBook::issue(CloudGrant grant, double now) {
  std::string token = randomHex(16);
  grant.expiresAt = now + lifetimeSeconds_;
  const std::lock_guard lock(mutex_);
  // Purging on each issue keeps the map down to grants that have not expired.
  forgetExpired(now);
  grants_[sha256Hex(token)] = std::move(grant);
  return token;
}

std::optional<CloudGrant> CloudTokenBook::find(const std::string& token, double now) const {
  if (token.empty()) return std::nullopt;
  std::optional<CloudGrant> grant;
  {
    const std::lock_guard lock(mutex_);
    const auto found = grants_.find(sha256Hex(token));
    // Expiry is exclusive: with a 60 s lifetime, a token issued at 1000 is found before 1060 and
    // refused at 1060.
    if (found == grants_.end() || now >= found->second.expiresAt) return std::nullopt;
    grant = found->second;
  }
  // The session check runs on a copy of the grant, after the lock is released.
  if (!sessionIsLive_(grant->sessionTokenHash, now)) return std::nullopt;
  return grant;
}

void CloudTokenBook::forgetExpired(double now) {
  std::erase_if(grants_, [now](const auto& entry) { return now >= entry.second.expiresAt; });
}

}  // namespace school
