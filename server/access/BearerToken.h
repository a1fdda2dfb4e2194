#pragma once

#include <string>

#include <httplib.h>

#include "server/http/HttpRequest.h"

namespace school {

// The token of the request's one "Authorization: Bearer <token>" header; empty when there is none,
// more than one, or when it holds a space or a control character. The header is read whole:
// cpp-httplib's accessor stops at a NUL, which would let "<token>\0junk" pass for the token.
std::string bearerToken(const httplib::Request& request);
std::string bearerToken(const HttpRequest& request);

}  // namespace school
