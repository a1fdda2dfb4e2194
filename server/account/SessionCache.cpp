#include "server/account/SessionCache.h"

namespace school {

SessionCache::SessionCache(std::size_t capacity) : sessions_(capacity) {}

std::optional<Session> SessionCache::live(const std::string& tokenHash, double now) const {
  auto session = sessions_.find(tokenHash);
  if (!session || now >= session->expiresAt) return std::nullopt;
  return session;
}

SessionCache::Ticket SessionCache::ticket() const { return sessions_.ticket(); }

void SessionCache::keep(const Session& session, Ticket ticket, double now) {
  // Expired and ended logins are answered from the store, which knows when to forget them.
  if (session.ended || now >= session.expiresAt) return;
  sessions_.keep(session.tokenHash, session, ticket);
}

void SessionCache::forget(const std::string& tokenHash) { sessions_.forget(tokenHash); }

}  // namespace school
