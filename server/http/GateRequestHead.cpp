/*
 * Splits a request head into the fields the gate decides on and rebuilds the head it passes on to
 * the workers. That head is the request line, then every header line except Expect, Connection,
 * Keep-Alive, Proxy-Connection and the client header, joined by CRLF without the final blank line.
 */
#include "server/http/GateRequestHead.h"

#include <optional>

#include "server/http/HeaderText.h"

namespace school {

std::variant<GateRequestHead, GateHeadError> parseGateRequestHead(std::string_view head,
                                                                  std::string_view clientHeader) {
  GateRequestHead parsed;
  // With no CRLF, the whole head is taken as the request line.
  const auto lineEnd = head.find("\r\n");
  const std::string_view requestLine = head.substr(0, lineEnd);
  const auto firstSpace = requestLine.find(' ');
  // If firstSpace is npos, firstSpace + 1 wraps to 0; the check on the next line rejects that case
  // anyway.
  const auto secondSpace = requestLine.find(' ', firstSpace + 1);
  if (firstSpace == std::string_view::npos || secondSpace == std::string_view::npos) return GateHeadError::malformed;
  parsed.method = std::string(requestLine.substr(0, firstSpace));
  const std::string_view target = requestLine.substr(firstSpace + 1, secondSpace - firstSpace - 1);
  const auto queryStart = target.find('?');
  parsed.path = std::string(target.substr(0, queryStart));
  // For example, "/a?b=1" gives path "/a" and query "b=1", and "/a?" gives an empty query.
  if (queryStart != std::string_view::npos) parsed.query = std::string(target.substr(queryStart + 1));
  // Only the exact text "HTTP/1.1" counts, so "HTTP/1.0" or "http/1.1" leaves both flags false.
  parsed.workerMayKeepAlive = requestLine.substr(secondSpace + 1) == "HTTP/1.1";
  parsed.keepAlive = parsed.workerMayKeepAlive;
  parsed.forwarded = std::string(requestLine);

  const auto fields = headerFieldsOf(head);
  if (!fields) return GateHeadError::malformed;
  std::optional<std::uint64_t> length;
  for (const auto& [line, name, value] : *fields) {
    // Only bodies framed by Content-Length are taken, so any Transfer-Encoding ends the parse.
    if (equalsIgnoringCase(name, "Transfer-Encoding")) return GateHeadError::lengthRequired;
    if (equalsIgnoringCase(name, "Content-Length")) {
      const auto declared = headerNumber(value);
      // A repeated Content-Length is allowed only with the same number: "10" then "12" is
      // malformed.
      if (!declared || (length && *length != *declared)) return GateHeadError::malformed;
      length = declared;
    }
    // Host and Content-Type are recorded and still passed on, since neither skips the append
    // below.
    if (equalsIgnoringCase(name, "Host")) parsed.host = std::string(value);
    if (equalsIgnoringCase(name, "Content-Type")) parsed.contentType = std::string(value);
    if (equalsIgnoringCase(name, "Expect")) {
      parsed.expectsContinue = equalsIgnoringCase(value, "100-continue");
      continue;
    }
    if (equalsIgnoringCase(name, "Connection")) {
      if (hasToken(value, "close")) parsed.keepAlive = false;
      continue;
    }
    if (equalsIgnoringCase(name, "Keep-Alive") || equalsIgnoringCase(name, "Proxy-Connection") ||
        equalsIgnoringCase(name, clientHeader)) {
      continue;
    }
    parsed.forwarded.append("\r\n").append(line);
  }
  // Without Content-Length the request has no body.
  parsed.bodyLength = length.value_or(0);
  return parsed;
}

}  // namespace school
