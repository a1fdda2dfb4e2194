#pragma once

#include <memory>
#include <string>

#include "kit/foundation/Result.h"
#include "kit/net/UrlResult.h"
#include "services/ObjectStore.h"
#include "services/objectstore/ObjectPut.h"

namespace kit {
class Clock;
}

namespace services {

class CredentialCache;

// One put on its way. Its tries run on the main run loop, where kit/net delivers, so no thread
// waits on the network; a transport failure or a 5xx reply is tried again up to the configured
// number of retries while the whole put stays within its resource time-out. Each try is signed
// with the shared credential when there is a cache (the configuration's fixed key otherwise); a
// refused one is renewed once. The completion then
// runs once, on the main run loop; it must hand any real work on. The upload keeps itself alive
// until then.
class ObjectUpload : public std::enable_shared_from_this<ObjectUpload> {
  struct Key {};

 public:
  // Any thread; the first try starts on the main run loop. `clock` dates each try's signature
  // and measures the resource time-out from now.
  static void start(std::shared_ptr<const ObjectStoreConfiguration> configuration,
                    std::shared_ptr<CredentialCache> credentials, std::shared_ptr<const kit::Clock> clock,
                    ObjectPut put, ObjectStore::Completion completion);

  ObjectUpload(Key, std::shared_ptr<const ObjectStoreConfiguration> configuration,
               std::shared_ptr<CredentialCache> credentials, std::shared_ptr<const kit::Clock> clock, ObjectPut put,
               ObjectStore::Completion completion);

 private:
  void attempt();
  void send(const ObjectStoreCredential& credential);
  void attemptEnded(const kit::UrlResult& result);
  bool mayRetry() const;
  void finish(kit::Result<void> stored);

  const std::shared_ptr<const ObjectStoreConfiguration> configuration_;
  const std::shared_ptr<CredentialCache> credentials_;
  const std::shared_ptr<const kit::Clock> clock_;
  const ObjectPut put_;
  const std::string url_;
  ObjectStore::Completion completion_;
  double deadline_ = 0;
  int tries_ = 0;
  std::string usedKeyId_;
  bool renewed_ = false;
};

}  // namespace services
