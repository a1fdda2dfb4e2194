#include "services/objectstore/FolderObjectStore.h"

#include <utility>

#include "kit/foundation/DispatchQueue.h"
#include "kit/foundation/Files.h"
#include "services/ObjectStoreError.h"
#include "services/objectstore/ObjectName.h"

namespace services {
namespace {

std::optional<kit::Error> store(const std::filesystem::path& folder, const std::string& bucket, const std::string& key,
                                const kit::Data& bytes) {
  if (auto problem = bucketNameProblem(bucket)) {
    return objectStoreError(ObjectStoreErrorCode::invalidBucketName, "The bucket name is not valid: " + *problem + ".");
  }
  if (auto problem = objectKeyProblem(key)) {
    return objectStoreError(ObjectStoreErrorCode::invalidObjectKey, "The object key is not valid: " + *problem + ".");
  }
  if (auto error = kit::writeFileAtomically(folder / bucket / key, bytes)) {
    return objectStoreError(ObjectStoreErrorCode::storageFailed,
                            "The object could not be stored: " + error.message() + ".");
  }
  return std::nullopt;
}

}  // namespace

FolderObjectStore::FolderObjectStore(std::filesystem::path folder)
    : folder_(std::move(folder)), workers_(kit::DispatchQueue::global()) {}

std::optional<kit::Error> FolderObjectStore::putObject(const std::string& bucket, const std::string& key,
                                                       const kit::Data& bytes) {
  return store(folder_, bucket, key, bytes);
}

void FolderObjectStore::putObject(const std::string& bucket, const std::string& key, kit::Data bytes,
                                  Completion completion) {
  workers_->async([folder = folder_, bucket, key, bytes = std::move(bytes), completion = std::move(completion)] {
    completion(store(folder, bucket, key, bytes));
  });
}

}  // namespace services
