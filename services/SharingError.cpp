/*
 * Builds sharing-domain errors from a code's number and the detail text.
 */
#include "services/SharingError.h"

namespace services {

kit::Error sharingError(SharingErrorCode code, const std::string& detail) {
  return {kSharingErrorDomain, static_cast<int>(code), detail, {}};
}

}  // namespace services
