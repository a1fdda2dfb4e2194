#pragma once

#include <optional>

#include "kit/foundation/Error.h"
#include "kit/foundation/Result.h"
#include "kit/foundation/Value.h"
#include "kit/net/UrlResponse.h"

// A finished exchange: the decoded body (a dictionary; null for a download saved to a file) and
// the HTTP response.
struct TrellHTTPReply {
  kit::Value body;
  std::optional<kit::UrlResponse> response;
};

// A failed exchange, with what it still brought: a status 500 or an unreadable body still has its
// response and its decoded body ({"msg": body text} for text), which may hold a message for the
// user. After a transport failure or a time-out both are empty.
struct TrellHTTPFailure {
  kit::Error error;
  kit::Value body;
  std::optional<kit::UrlResponse> response;
};

using TrellHTTPResult = kit::Result<TrellHTTPReply, TrellHTTPFailure>;

// The decoded body on either side: a refusal's words arrive in a failed exchange as well.
inline const kit::Value& replyBody(const TrellHTTPResult& result) {
  return result ? result->body : result.error().body;
}

// The HTTP response on either side; none when none arrived.
inline const std::optional<kit::UrlResponse>& replyResponse(const TrellHTTPResult& result) {
  return result ? result->response : result.error().response;
}
