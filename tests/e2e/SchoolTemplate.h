#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace e2e {

// Fills `folder` (not there yet) with the school service's data as a first start with `config`
// and `serviceOptions` leaves it, its demo pictures and videos drawn. The data is seeded once a
// run and copied for each walk: seeding draws every demo picture, which takes most of a
// service's start under the sanitizers. Throws std::runtime_error when the seeding fails.
void copySeededSchool(const std::filesystem::path& config, const std::vector<std::string>& serviceOptions,
                      const std::filesystem::path& folder);

}  // namespace e2e
