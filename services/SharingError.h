#pragma once

#include <string>

#include "kit/foundation/Error.h"

namespace services {

inline constexpr const char* kSharingErrorDomain = "SharingErrorDomain";

enum class SharingErrorCode : int {
  notRegistered = 1,
  noWindow = 2,
  sendFailed = 3,
};

// An error of kSharingErrorDomain; `detail` says what went wrong.
kit::Error sharingError(SharingErrorCode code, const std::string& detail);

}  // namespace services
