#pragma once

#include <string>
#include <utility>

#include "kit/foundation/Error.h"

namespace school {

inline constexpr const char* kSchoolErrorDomain = "SchoolService";

// Why the service cannot start: a setting, an option, a data or seed file it cannot use.
inline kit::Error schoolError(std::string description) {
  return kit::Error::described(kSchoolErrorDomain, std::move(description));
}

}  // namespace school
