#pragma once

#include <string>

#include <httplib.h>

#include "server/http/HttpRequest.h"

namespace school {

// The token of the request's one "Authorization: Bearer <token>" header; empty when there is none,
// more than one, or when it holds a space or a control character.
std::string bearerToken(const HttpRequest& request);
// The same for the camera cloud's requests, until it moves onto HttpServer. The header is read
// whole from cpp-httplib's map, so that "<token>\0junk" never passes for the token.
std::string bearerToken(const httplib::Request& request);

}  // namespace school
