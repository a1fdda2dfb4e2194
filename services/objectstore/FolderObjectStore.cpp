/*
 * Writes objects as files under one folder, at folder/bucket/key. Both put forms share one
 * check-and-write step; the asynchronous one runs it on the global dispatch queue and gives its
 * result to the completion there.
 */
#include "services/objectstore/FolderObjectStore.h"

#include <utility>

#include "kit/foundation/DispatchQueue.h"
#include "kit/foundation/Files.h"
#include "services/ObjectStoreError.h"
#include "services/objectstore/ObjectName.h"

namespace services {
namespace {

kit::Result<void> store(const std::filesystem::path& folder, const std::string& bucket, const std::string& key,
                        const kit::Data& bytes) {
  // Names are checked before any path is built, so a key such as "../x" cannot point outside the
  // folder.
  KIT_TRY(checkObjectNames(bucket, key));
  if (const auto written = kit::writeFileAtomically(folder / bucket / key, bytes); !written) {
    return kit::failure(objectStoreError(ObjectStoreErrorCode::storageFailed,
                                         "The object could not be stored: " + written.error().description + "."));
  }
  return {};
}

}  // namespace

FolderObjectStore::FolderObjectStore(std::filesystem::path folder)
    : folder_(std::move(folder)), workers_(kit::DispatchQueue::global()) {}

kit::Result<void> FolderObjectStore::putObject(const std::string& bucket, const std::string& key,
                                               const kit::Data& bytes) {
  return store(folder_, bucket, key, bytes);
}

void FolderObjectStore::putObject(const std::string& bucket, const std::string& key, kit::Data bytes,
                                  Completion completion) {
  // The lambda holds its own copies of the folder and names, so the worker never reaches back into
  // the store.
  workers_->async([folder = folder_, bucket, key, bytes = std::move(bytes), completion = std::move(completion)] {
    completion(store(folder, bucket, key, bytes));
  });
}

}  // namespace services
