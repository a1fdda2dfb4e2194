#pragma once

#include <string>

#include "server/http/HttpRequest.h"

namespace school {

// The token of the request's one "Authorization: Bearer <token>" header; empty when there is none,
// more than one, or when it holds a space or a control character. The server reads a header's
// value whole, so that "<token>\0junk" never passes for the token.
std::string bearerToken(const HttpRequest& request);

}  // namespace school
