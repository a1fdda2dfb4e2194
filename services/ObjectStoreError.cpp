/*
 * Builds an error from the code and detail, leaving the last field empty.
 */
#include "services/ObjectStoreError.h"

namespace services {

kit::Error objectStoreError(ObjectStoreErrorCode code, const std::string& detail) {
  return {kObjectStoreErrorDomain, static_cast<int>(code), detail, {}};
}

}  // namespace services
