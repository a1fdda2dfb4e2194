#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace school {

// A request's head as the gate needs it, and the head to pass on to the workers.
struct GateRequestHead {
  std::string method;
  std::string path;         // as sent, without the query
  std::string query;        // what follows the "?", as sent
  std::string host;         // the "Host" header
  std::string contentType;  // the "Content-Type" header
  std::uint64_t bodyLength = 0;
  bool expectsContinue = false;
  bool keepAlive = false;  // HTTP/1.1 without "Connection: close"
  // HTTP/1.1: the client's connection headers are not passed on, so the worker may keep its
  // connection; after an HTTP/1.0 request it closes, whatever its answer says.
  bool workerMayKeepAlive = false;
  std::string forwarded;  // without the blank line that ends it
};

enum class GateHeadError { malformed, lengthRequired };

// Parses a head (without its blank line). The connection's own headers and any client header a
// client sent are left out of what is passed on: the gate manages its connections and names the
// client itself.
std::variant<GateRequestHead, GateHeadError> parseGateRequestHead(std::string_view head, std::string_view clientHeader);

}  // namespace school
