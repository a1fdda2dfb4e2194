#pragma once

#include <string>
#include <string_view>

#include "kit/foundation/Result.h"

namespace services {

// Whether a key can address an object, or the object-store error that refuses it. Keys are
// relative paths of plain parts; they must not be able to leave the bucket, wherever the bucket
// is kept.
kit::Result<void> checkObjectKey(std::string_view key);
// A bucket is one plain name.
kit::Result<void> checkBucketName(std::string_view bucket);
// Both names as a put may use them, or the object-store error that refuses the put.
kit::Result<void> checkObjectNames(std::string_view bucket, std::string_view key);

}  // namespace services
