#pragma once

#include <cstdint>
#include <variant>

#include "kit/foundation/Data.h"
#include "kit/foundation/Error.h"
#include "kit/net/UrlResponse.h"

namespace kit {

// What a transfer on the network thread tells its connection on the main thread: the response,
// a chunk of body, upload progress, or the end (finished or the error).
struct TransferEvent {
  struct BodySent {
    std::int64_t bytesWritten = 0;
    std::int64_t totalBytesWritten = 0;
    std::int64_t totalBytesExpectedToWrite = 0;
  };
  struct Finished {};

  std::variant<UrlResponse, Data, BodySent, Finished, Error> value;
};

}  // namespace kit
