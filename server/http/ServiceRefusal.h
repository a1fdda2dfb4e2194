#pragma once

#include "server/http/HttpRefusal.h"
#include "server/http/HttpResponse.h"

namespace school {

// A server's own refusal in the service's words: the {"state", "msg", "data"} envelope, its
// state the HTTP status, so that a client reads it as it reads any of the service's answers.
HttpResponse serviceRefusal(HttpRefusal refusal);

}  // namespace school
