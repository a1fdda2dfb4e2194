#pragma once

#include <string>

#include "kit/foundation/Value.h"
#include "server/http/HttpRefusal.h"

namespace school {

// The service's envelope, every JSON answer of its own: {"state", "msg", "data"}.
kit::Value envelopeJson(int state, const std::string& msg, kit::Value data = kit::Value::object());

// A refusal in the service's words: the envelope with an empty "data", its state the HTTP status,
// so that a client reads it as it reads any of the service's answers.
HttpRefusal envelopeRefusal(int status, const std::string& msg);

// A server's own refusal in the service's words, as HttpServer asks for it.
HttpRefusal serviceRefusal(HttpRefusal::Reason reason);

}  // namespace school
