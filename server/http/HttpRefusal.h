#pragma once

namespace school {

// Why a server answers a request itself instead of its handler; the service words each answer.
enum class HttpRefusal {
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

// The status line's code of each refusal.
constexpr int statusOf(HttpRefusal refusal) {
  switch (refusal) {
    case HttpRefusal::targetTooLong: return 414;
    case HttpRefusal::headTooLarge: return 431;
    case HttpRefusal::conflictingLengths: return 400;
    case HttpRefusal::unknownCoding: return 501;
    case HttpRefusal::unknownLength: return 411;
    case HttpRefusal::bodyTooLarge: return 413;
    case HttpRefusal::tooSlow: return 408;
    case HttpRefusal::tooManyConnections:
    case HttpRefusal::uploadsOverShare:
    case HttpRefusal::stopping: return 503;
  }
  return 500;
}

}  // namespace school
