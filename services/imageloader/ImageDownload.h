#pragma once

#include <functional>
#include <string>

#include "kit/foundation/Data.h"
#include "kit/foundation/Result.h"
#include "kit/net/UrlExchange.h"
#include "kit/net/UrlRequest.h"

namespace services {

// The whole body of a 2xx reply, or the error.
using ImageDownloadCompletion = std::function<void(kit::Result<kit::Data> bytes)>;

// Fetches one image over HTTP(S) through kit/net. The completion runs once on the main run loop,
// unless the exchange is let go of or cancelled first.
kit::UrlExchange downloadImage(kit::UrlRequest request, ImageDownloadCompletion completion);

}  // namespace services
