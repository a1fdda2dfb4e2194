#pragma once

#include <chrono>
#include <filesystem>
#include <optional>

#include "kit/foundation/Result.h"
#include "kit/foundation/Value.h"

namespace school {

// The array under `key` of a seed file's JSON object: a missing file or key holds none, and a
// file that does not read, or whose `key` is no array, says why.
kit::Result<kit::Value> readSeedArray(const std::filesystem::path& file, const char* key);

// How long before the service's first start a seeded message was sent: its "minutes_ago", a
// whole number of at least 0; none when absent (sent then); nothing when it is not such a number.
std::optional<std::chrono::milliseconds> seedMessageAge(const kit::Value& message);

}  // namespace school
