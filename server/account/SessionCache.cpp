#include "server/account/SessionCache.h"

namespace school {

SessionCache::SessionCache(std::size_t capacity) : capacity_(capacity) {}

std::optional<Session> SessionCache::live(const std::string& tokenHash, double now) const {
  const std::lock_guard lock(mutex_);
  const auto found = sessions_.find(tokenHash);
  if (found == sessions_.end() || now >= found->second.expiresAt) return std::nullopt;
  return found->second;
}

SessionCache::Ticket SessionCache::ticket() const {
  const std::lock_guard lock(mutex_);
  return forgotten_;
}

void SessionCache::keep(const Session& session, Ticket ticket, double now) {
  // Expired and ended logins are answered from the store, which knows when to forget them.
  if (session.ended || now >= session.expiresAt || capacity_ == 0) return;
  const std::lock_guard lock(mutex_);
  if (ticket != forgotten_) return;
  if (sessions_.size() >= capacity_) sessions_.clear();
  sessions_.insert_or_assign(session.tokenHash, session);
}

void SessionCache::forget(const std::string& tokenHash) {
  const std::lock_guard lock(mutex_);
  sessions_.erase(tokenHash);
  ++forgotten_;
}

}  // namespace school
