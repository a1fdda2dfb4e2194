#pragma once

#include <string>

#include <httplib.h>

#include "server/http/HttpRequest.h"

namespace school {

// The token of the request's one "Authorization: Bearer <token>" header; empty when there is none,
// more than one, or when it holds a space or a control character. The header is read whole, so
// that "<token>\0junk" never passes for the token.
std::string bearerToken(const HttpRequest& request);
// The same for the camera cloud's library requests.
std::string bearerToken(const httplib::Request& request);

}  // namespace school
