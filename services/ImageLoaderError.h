#pragma once

#include <string>

#include "kit/foundation/Error.h"

namespace services {

inline constexpr const char* kImageLoaderErrorDomain = "ImageLoaderErrorDomain";

// Failures of the loader itself; transport failures keep kit/net's URL errors.
enum class ImageLoaderErrorCode : int {
  emptyUrl = 1,
  badResponse = 2,  // an HTTP status other than 2xx
  undecodable = 3,  // the bytes are not an image
};

kit::Error imageLoaderError(ImageLoaderErrorCode code, const std::string& detail, const std::string& url);

}  // namespace services
