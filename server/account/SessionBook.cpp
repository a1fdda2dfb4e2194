#include "server/account/SessionBook.h"

#include "server/access/Crypto.h"
#include "server/store/SchoolStore.h"

namespace school {

SessionBook::SessionBook(SchoolStore& store, double lifetimeSeconds)
    : store_(store), lifetimeSeconds_(lifetimeSeconds) {}

std::optional<std::string> SessionBook::open(RecordId accountId, const std::string& deviceNo, double now) {
  std::string token = randomHex(16);
  if (!store_.addSession(Session{sha256Hex(token), accountId, deviceNo, now, now + lifetimeSeconds_, false})) {
    return std::nullopt;
  }
  store_.forgetSessionsExpiredBefore(now - lifetimeSeconds_);
  return token;
}

SessionBook::Lookup SessionBook::find(const std::string& token, double now) const {
  if (token.empty()) return {};
  return findHashed(sha256Hex(token), now);
}

SessionBook::Lookup SessionBook::findHashed(const std::string& tokenHash, double now) const {
  auto session = store_.session(tokenHash);
  if (!session || session->ended) return {};
  const Status status = now >= session->expiresAt ? Status::expired : Status::live;
  return {status, std::move(session)};
}

void SessionBook::end(const std::string& token) {
  if (!token.empty()) store_.endSession(sha256Hex(token));
}

}  // namespace school
