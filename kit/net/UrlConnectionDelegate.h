#pragma once

#include <cstdint>

#include "kit/foundation/Data.h"
#include "kit/foundation/Error.h"
#include "kit/net/UrlResponse.h"

namespace kit {

class UrlConnection;

// Hears a connection's events, all on the main run loop, in this order: body data sent (while
// uploading), one response, data chunks in arrival order, then exactly one of finished or failed.
// Override only what you need.
class UrlConnectionDelegate {
 public:
  virtual ~UrlConnectionDelegate() = default;

  virtual void didReceiveResponse(UrlConnection& /*connection*/, const UrlResponse& /*response*/) {}
  virtual void didReceiveData(UrlConnection& /*connection*/, const Data& /*chunk*/) {}
  virtual void didSendBodyData(UrlConnection& /*connection*/, std::int64_t /*bytesWritten*/,
                               std::int64_t /*totalBytesWritten*/, std::int64_t /*totalBytesExpectedToWrite*/) {}
  virtual void didFinishLoading(UrlConnection& /*connection*/) {}
  virtual void didFailWithError(UrlConnection& /*connection*/, const Error& /*error*/) {}
};

}  // namespace kit
