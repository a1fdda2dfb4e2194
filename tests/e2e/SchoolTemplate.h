#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace e2e {

// The school service's data as a first start with `config` and `serviceOptions` leaves it, its
// demo pictures and videos drawn, is seeded once a run and copied for each walk: seeding draws
// every demo picture, which takes most of a service's start under the sanitizers. Both throw
// std::runtime_error when the seeding fails.

// Seeds the template unless it is there already.
void seedSchoolTemplate(const std::filesystem::path& config, const std::vector<std::string>& serviceOptions);
// Fills `folder` (not there yet) with a copy of the template, seeding it first when need be.
void copySeededSchool(const std::filesystem::path& config, const std::vector<std::string>& serviceOptions,
                      const std::filesystem::path& folder);

}  // namespace e2e
