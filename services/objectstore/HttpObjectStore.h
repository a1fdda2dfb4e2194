#pragma once

#include <memory>

#include "services/ObjectStore.h"

namespace kit {
class Clock;
class DispatchQueue;
}  // namespace kit

namespace services {

class CredentialCache;

// The object store the running application uses: the object-store service reached over HTTP, each
// put a signed PUT (see ObjectPut) tried again on a transport failure or a 5xx reply, within the
// configuration's limits. The network exchanges run on the main run loop, so puts need it running;
// completions run on worker threads.
class HttpObjectStore final : public ObjectStore {
 public:
  // `clock` dates the signatures (the service allows some skew) and measures the resource
  // time-out; the system clock when not given.
  explicit HttpObjectStore(ObjectStoreConfiguration configuration, std::shared_ptr<const kit::Clock> clock = nullptr);

  // Never on the main thread, whose run loop the put needs: that would wait forever. The caller's
  // thread waits; no other worker is needed.
  kit::Result<void> putObject(const std::string& bucket, const std::string& key, const kit::Data& bytes) override;
  void putObject(const std::string& bucket, const std::string& key, kit::Data bytes, Completion completion) override;

 private:
  std::shared_ptr<const ObjectStoreConfiguration> configuration_;
  std::shared_ptr<const kit::Clock> clock_;
  std::shared_ptr<CredentialCache> credentials_;  // none: the configuration's fixed key
  std::shared_ptr<kit::DispatchQueue> workers_;
};

}  // namespace services
