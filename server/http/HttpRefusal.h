#pragma once

#include <string>
#include <utility>

#include "server/http/HttpResponse.h"

namespace school {

// The HTTP layer's refusal of a request: a whole answer, never a streamed one. In the service's
// own words it is the service's JSON envelope with the status as its state (ServiceRefusal); a
// host that speaks another's protocol, such as the object store, words its own. One the server
// gives in place of a handler's (a head over the limits, an upload refused) ends the connection.
struct HttpRefusal {
  // Why a server refuses a request itself, before any handler sees it.
  enum class Reason {
    targetTooLong,       // 414: a target over the limit
    headTooLarge,        // 431: a request line and headers over the limit
    conflictingLengths,  // 400: lengths that disagree, which another reader could take either way
    unknownCoding,       // 501: a transfer coding the server does not take
    unknownLength,       // 411: a body of unknown length
    bodyTooLarge,        // 413: a body over the limit
    tooSlow,             // 408: a request that did not arrive in time
    tooManyConnections,  // 503: a client over its share of connections
    uploadsOverShare,    // 503: a client whose bodies held at once would pass its share
    stopping,            // 503: a held request while the server stops
  };

  int status = 400;
  std::string contentType;
  std::string body;

  static HttpRefusal text(int status, std::string contentType, std::string body) {
    return {status, std::move(contentType), std::move(body)};
  }
  // The answer that carries it.
  HttpResponse response() && { return HttpResponse::text(status, std::move(contentType), std::move(body)); }
};

// The status line's code of each reason.
constexpr int statusOf(HttpRefusal::Reason reason) {
  using enum HttpRefusal::Reason;
  switch (reason) {
    case targetTooLong: return 414;
    case headTooLarge: return 431;
    case conflictingLengths: return 400;
    case unknownCoding: return 501;
    case unknownLength: return 411;
    case bodyTooLarge: return 413;
    case tooSlow: return 408;
    case tooManyConnections:
    case uploadsOverShare:
    case stopping: return 503;
  }
  return 500;
}

}  // namespace school
