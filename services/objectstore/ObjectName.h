#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace services {

// Why a name cannot address an object, or nothing when it can. Keys are relative paths of plain
// parts; they must not be able to leave the bucket, wherever the bucket is kept.
std::optional<std::string> objectKeyProblem(std::string_view key);
// A bucket is one plain name.
std::optional<std::string> bucketNameProblem(std::string_view bucket);

}  // namespace services
