#pragma once

#include <string>

#include "server/http/HttpRefusal.h"
#include "server/http/HttpResponse.h"

namespace school {

// An answer of the service's own in the API's envelope ({"state", "msg", "data": {}}), with
// `status` as both the HTTP status and the state.
HttpResponse envelopeResponse(int status, const std::string& msg);

// The HTTP layer's refusals, in the service's words.
HttpResponse refusalResponse(HttpRefusal refusal);

}  // namespace school
