#pragma once

#include <string>

#include "kit/foundation/Error.h"

namespace services {

inline constexpr const char* kObjectStoreErrorDomain = "ObjectStoreErrorDomain";

enum class ObjectStoreErrorCode : int {
  invalidObjectKey = 1,
  invalidBucketName = 2,
  storageFailed = 3,
};

// An error of kObjectStoreErrorDomain; `detail` says what was wrong.
kit::Error objectStoreError(ObjectStoreErrorCode code, const std::string& detail);

}  // namespace services
