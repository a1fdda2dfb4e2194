/*
 * Puts objects on the HTTP object store by starting an ObjectUpload, which runs on the main run
 * loop. The blocking put starts the upload and waits on a promise that the upload's completion
 * fulfils. The asynchronous put checks names and starts the upload from a worker, then hands the
 * outcome back to a worker before calling the completion. Both share the configuration, clock and
 * credential cache.
 */
#include "services/objectstore/HttpObjectStore.h"

#include <sys/types.h>
#include <unistd.h>

#include <cassert>
#include <future>
#include <utility>

#include "kit/foundation/Clock.h"
#include "kit/foundation/DispatchQueue.h"
#include "services/objectstore/CredentialCache.h"
#include "services/objectstore/ObjectName.h"
#include "services/objectstore/ObjectUpload.h"

namespace services {
namespace {

// The main run loop runs on the process's first thread.
bool onMainThread() { return ::gettid() == ::getpid(); }

}  // namespace

HttpObjectStore::HttpObjectStore(ObjectStoreConfiguration configuration, std::shared_ptr<const kit::Clock> clock)
    : configuration_(std::make_shared<const ObjectStoreConfiguration>(std::move(configuration))),
      clock_(clock ? std::move(clock) : std::make_shared<kit::SystemClock>()),
      credentials_(configuration_->credentials ? std::make_shared<CredentialCache>(configuration_->credentials, clock_)
                                               : nullptr),
      workers_(kit::DispatchQueue::global()) {}

kit::Result<void> HttpObjectStore::putObject(const std::string& bucket, const std::string& key,
                                             const kit::Data& bytes) {
  assert(!onMainThread() && "a synchronous put blocks the main run loop it needs");
  KIT_TRY(checkObjectNames(bucket, key));
  // Nothing here waits for a worker: the caller may be the last free one.
  auto ended = std::make_shared<std::promise<kit::Result<void>>>();
  auto result = ended->get_future();
  ObjectUpload::start(configuration_, credentials_, clock_, ObjectPut(bucket, key, bytes),
                      [ended](const kit::Result<void>& stored) { ended->set_value(stored); });
  return result.get();
}

void HttpObjectStore::putObject(const std::string& bucket, const std::string& key, kit::Data bytes,
                                Completion completion) {
  // Taking the digest of a large video takes a while: not on the caller's thread.
  workers_->async([configuration = configuration_, credentials = credentials_, clock = clock_, workers = workers_,
                   bucket, key, bytes = std::move(bytes), completion = std::move(completion)]() mutable {
    if (auto named = checkObjectNames(bucket, key); !named) return completion(named);
    ObjectUpload::start(std::move(configuration), std::move(credentials), std::move(clock),
                        ObjectPut(std::move(bucket), std::move(key), std::move(bytes)),
                        [workers, completion = std::move(completion)](const kit::Result<void>& stored) {
                          // The upload ends on the main run loop; posting to a worker keeps the
                          // caller's completion off it.
                          workers->async([completion, stored] { completion(stored); });
                        });
  });
}

}  // namespace services
