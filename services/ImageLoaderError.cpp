/*
 * Packs the code, the detail as description and the URL into one error.
 */
#include "services/ImageLoaderError.h"

namespace services {

kit::Error imageLoaderError(ImageLoaderErrorCode code, const std::string& detail, const std::string& url) {
  return {kImageLoaderErrorDomain, static_cast<int>(code), detail, url};
}

}  // namespace services
