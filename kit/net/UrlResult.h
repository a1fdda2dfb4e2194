#pragma once

#include "kit/foundation/Data.h"
#include "kit/foundation/Error.h"
#include "kit/foundation/Result.h"
#include "kit/net/UrlResponse.h"

namespace kit {

// A finished exchange: its final response, whatever the status, and the whole body.
struct UrlReply {
  UrlResponse response;
  Data data;
};

// How a UrlConnection::send ends: the reply, or the error that kept it from coming. A failed
// exchange keeps nothing of what it had received.
using UrlResult = Result<UrlReply>;

}  // namespace kit
