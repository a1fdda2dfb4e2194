#pragma once

#include <functional>
#include <string>

#include "kit/foundation/Data.h"
#include "kit/foundation/Result.h"

namespace services {

// A short-lived right to put objects, as the object-store service hands it to a login.
struct ObjectStoreCredential {
  std::string accessKeyId;
  std::string accessKeySecret;
  double expiration = 0;  // seconds since 1970; 0: never
};

// Fetches a credential: called on the main run loop, answers there once, with the credential or
// why none can be had.
using ObjectStoreCredentialSource =
    std::function<void(std::function<void(const kit::Result<ObjectStoreCredential>& credential)> answer)>;

// How the object-store client reaches its service; main fills it from the settings
// ("object_store"), the limits are the client's standing values.
struct ObjectStoreConfiguration {
  std::string endpoint;
  // Where the puts' credentials come from: asked when none is held, when the held one is about to
  // expire and when the service refuses it. Without a source, the fixed key below signs every put.
  ObjectStoreCredentialSource credentials;
  std::string accessKeyId;
  std::string accessKeySecret;
  int maxRetryCount = 3;
  double timeoutIntervalForRequest = 30;          // seconds per request
  double timeoutIntervalForResource = 24 * 3600;  // seconds for a whole transfer
};

// The object store: puts bytes under an object key in a bucket. Keys are relative paths such as
// "grow-up/2026-12-13/1765600000i0.jpg"; a key with an empty, "." or ".." part, a leading "/" or
// a backslash is refused, as is a bucket name that is not one plain name. A success means the
// object is stored. Safe from any thread.
class ObjectStore {
 public:
  using Completion = std::function<void(const kit::Result<void>& stored)>;

  virtual ~ObjectStore() = default;

  // Blocks the calling thread until the object is stored or the put failed.
  virtual kit::Result<void> putObject(const std::string& bucket, const std::string& key, const kit::Data& bytes) = 0;
  // Returns at once; `completion` runs once, on one of the store's worker threads, never on the
  // main run loop: callers hop to the main thread for anything they show or store.
  virtual void putObject(const std::string& bucket, const std::string& key, kit::Data bytes, Completion completion) = 0;
};

}  // namespace services
