#pragma once

#include <optional>
#include <string>

#include "kit/foundation/Result.h"

#include "server/account/SessionCache.h"
#include "server/store/SchoolRecords.h"

namespace school {

class SchoolStore;

// Login tokens: random, bound to an account and a device, kept only as their SHA-256, valid for
// a lifetime from the login and ended by logout. Every signed request looks its login up, so live
// logins are also kept in memory; whatever ends a login goes through this book, which drops it there.
class SessionBook {
 public:
  enum class Status { live, expired, ended };  // ended also covers unknown tokens
  struct Lookup {
    Status status = Status::ended;
    std::optional<Session> session;  // present for live and expired tokens
  };

  SessionBook(SchoolStore& store, double lifetimeSeconds);

  // Expired tokens answer "expired" for another lifetime, then they are forgotten.
  // A new token for the account on the device, returned once and stored hashed; or why it could
  // not be stored.
  kit::Result<std::string> open(RecordId accountId, const std::string& deviceNo, double now);
  Lookup find(const std::string& token, double now) const;
  // The same by the token's stored hash, which what a login was given names it by.
  Lookup findHashed(const std::string& tokenHash, double now) const;
  // Ends the login of a token; unknown and ended tokens are left as they are. A login the store
  // could not end stays live, in memory too, so the failure is not taken for a logout.
  kit::Result<void> end(const std::string& token);

 private:
  SchoolStore& store_;
  double lifetimeSeconds_;
  mutable SessionCache cache_;
};

}  // namespace school
