#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "kit/foundation/Result.h"

namespace services {

// Why a name cannot address an object, or nothing when it can. Keys are relative paths of plain
// parts; they must not be able to leave the bucket, wherever the bucket is kept.
std::optional<std::string> objectKeyProblem(std::string_view key);
// A bucket is one plain name.
std::optional<std::string> bucketNameProblem(std::string_view bucket);
// Both names as a put may use them, or the object-store error that refuses the put.
kit::Result<void> checkObjectNames(std::string_view bucket, std::string_view key);

}  // namespace services
