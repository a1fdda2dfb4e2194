#pragma once

#include <filesystem>

#include "kit/foundation/Result.h"
#include "kit/foundation/Value.h"

namespace school {

// The array under `key` of a seed file's JSON object: a missing file or key holds none, and a
// file that does not read, or whose `key` is no array, says why.
kit::Result<kit::Value> readSeedArray(const std::filesystem::path& file, const char* key);

}  // namespace school
