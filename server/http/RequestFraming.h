#pragma once

#include <cstdint>

#include "kit/foundation/Result.h"
#include "server/http/HttpRefusal.h"
#include "server/http/HttpRequest.h"

namespace school {

// The length of the body that follows a request's head, or why the server will not read it.
// Bodies are read whole before a handler sees them, so their length must be known, within
// `limitBytes`, and be the one length every reader of the bytes would find: a proxy in front that
// read another (the other of two Content-Length headers, or a coding) would take part of the body
// for a request of its own.
kit::Result<std::uint64_t, HttpRefusal::Reason> declaredBodyLength(const HttpRequest& head, std::uint64_t limitBytes);

}  // namespace school
