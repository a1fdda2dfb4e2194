#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/ObjectStore.h"

namespace kit {
class Clock;
}

namespace services {

// The upload credential the puts share, fetched from its source once for every put waiting for
// it and kept until it is about to expire or the service refuses it. Main run loop only; owned
// by a shared_ptr, which a fetch under way keeps alive.
class CredentialCache : public std::enable_shared_from_this<CredentialCache> {
 public:
  using Answer = std::function<void(const kit::Result<ObjectStoreCredential>& credential)>;
  // A credential this close to its end is not used for a new try.
  static constexpr double kRenewalMarginSeconds = 60;

  CredentialCache(ObjectStoreCredentialSource source, std::shared_ptr<const kit::Clock> clock);

  void get(Answer answer);
  // Drops the credential of that id, if it is still the one held.
  void forget(const std::string& accessKeyId);

 private:
  void fetched(const kit::Result<ObjectStoreCredential>& credential);

  ObjectStoreCredentialSource source_;
  std::shared_ptr<const kit::Clock> clock_;
  std::optional<ObjectStoreCredential> held_;
  std::vector<Answer> waiting_;
};

}  // namespace services
