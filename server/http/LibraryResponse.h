#pragma once

#include <string>

#include "server/http/HttpResponse.h"

struct MHD_Connection;

namespace school {

class PacedWakeups;

// Queues `response` on the library's connection, a paced body waiting between its parts on
// `wakeups`; false when the library refuses it.
bool queueResponse(MHD_Connection* connection, HttpResponse response, PacedWakeups& wakeups);

// `response` as bytes on the wire, ending its connection: for an answer written past the library.
std::string closingAnswerBytes(const HttpResponse& response);

}  // namespace school
