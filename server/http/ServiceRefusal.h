#pragma once

#include <string>

#include "kit/foundation/Value.h"
#include "server/http/HttpRefusal.h"
#include "server/http/HttpResponse.h"

namespace school {

// The service's envelope, every JSON answer of its own: {"state", "msg", "data"}.
kit::Value envelopeJson(int state, const std::string& msg, kit::Value data = kit::Value::object());

// An answer of the service's own in the API's envelope ({"state", "msg", "data": {}}), with
// `status` as both the HTTP status and the state.
HttpResponse envelopeResponse(int status, const std::string& msg);

// A server's own refusal in the service's words: the {"state", "msg", "data"} envelope, its
// state the HTTP status, so that a client reads it as it reads any of the service's answers.
HttpResponse serviceRefusal(HttpRefusal refusal);

}  // namespace school
