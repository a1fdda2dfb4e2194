#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>

#include "server/store/SchoolRecords.h"

namespace school {

// What one camera-cloud access token lets its holder do.
struct CloudGrant {
  RecordId accountId = 0;
  std::string sessionTokenHash;         // the login it was issued to
  std::set<std::string> serialNumbers;  // cameras whose state it may ask
  std::string playableCloudCameraId;    // the camera it may play; empty: none
  double expiresAt = 0;
};

// The short-lived access tokens the school API hands out for the camera cloud: random (128 bits),
// kept only as their SHA-256, bound to the login that asked, and void once either expires or
// the login ends. Any thread.
class CloudTokenBook {
 public:
  // Whether a login (by its token's hash) is still live at a time.
  using SessionCheck = std::function<bool(const std::string& sessionTokenHash, double now)>;

  CloudTokenBook(double lifetimeSeconds, SessionCheck sessionIsLive);

  // A new token for the grant, whose expiry this sets.
  std::string issue(CloudGrant grant, double now);
  std::optional<CloudGrant> find(const std::string& token, double now) const;

  double lifetimeSeconds() const { return lifetimeSeconds_; }

 private:
  void forgetExpired(double now);

  double lifetimeSeconds_;
  SessionCheck sessionIsLive_;
  mutable std::mutex mutex_;
  std::unordered_map<std::string, CloudGrant> grants_;  // by the token's hash
};

}  // namespace school
