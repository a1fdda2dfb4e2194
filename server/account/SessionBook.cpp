/*
 * Issues, finds and ends login tokens. Each token is stored only as its SHA-256 in the
 * SchoolStore, and live logins are also kept in a SessionCache.
 */
#include "server/account/SessionBook.h"

#include "server/access/Crypto.h"
#include "server/store/SchoolStore.h"

namespace school {
namespace {

// Logins kept in memory: the phones of a large school, a few hundred bytes each.
constexpr std::size_t kCachedSessions = 4096;

}  // namespace

SessionBook::SessionBook(SchoolStore& store, double lifetimeSeconds)
    : store_(store), lifetimeSeconds_(lifetimeSeconds), cache_(kCachedSessions) {}

kit::Result<std::string> SessionBook::open(RecordId accountId, const std::string& deviceNo, double now) {
  std::string token = randomHex(16);
  // If the store cannot add the session, the token is never returned.
  KIT_TRY(store_.addSession(Session{sha256Hex(token), accountId, deviceNo, now, now + lifetimeSeconds_, false}));
  // Only sessions that expired more than one lifetime ago are forgotten, so a recently expired
  // token still answers expired.
  store_.forgetSessionsExpiredBefore(now - lifetimeSeconds_);
  return token;
}

SessionBook::Lookup SessionBook::find(const std::string& token, double now) const {
  if (token.empty()) return {};
  return findHashed(sha256Hex(token), now);
}

SessionBook::Lookup SessionBook::findHashed(const std::string& tokenHash, double now) const {
  if (auto cached = cache_.live(tokenHash, now)) return {Status::live, std::move(cached)};
  // The ticket is taken before the store read, so that keep drops what was read if a login was
  // forgotten in the meantime.
  const auto ticket = cache_.ticket();
  auto session = store_.session(tokenHash);
  // Unknown and ended tokens both give the default Lookup, whose status is ended.
  if (!session || session->ended) return {};
  cache_.keep(*session, ticket, now);
  const Status status = now >= session->expiresAt ? Status::expired : Status::live;
  return {status, std::move(session)};
}

kit::Result<void> SessionBook::end(const std::string& token) {
  if (token.empty()) return {};
  const std::string tokenHash = sha256Hex(token);
  // The store is updated first and the cache forgotten after; if the store fails, the cache still
  // holds the login as live.
  KIT_TRY(store_.endSession(tokenHash));
  cache_.forget(tokenHash);
  return {};
}

}  // namespace school
