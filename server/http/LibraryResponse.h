#pragma once

#include "server/http/HttpResponse.h"

struct MHD_Connection;

namespace school {

// Queues `response` on the library's connection; false when the library refuses it.
bool queueResponse(MHD_Connection* connection, HttpResponse response);

}  // namespace school
