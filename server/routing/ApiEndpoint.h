#pragma once

#include <cstdint>
#include <optional>

#include "server/http/ConnectionGate.h"
#include "server/routing/ApiReply.h"

namespace kit {
class Clock;
}

namespace school {

class ApiRouter;
class MediaLinks;
class RequestLog;

// The API over HTTP, answered on the gate's own threads: every POST under "/Mobilev4" and
// "/EaseMob" is handed whole to the router, and the envelope goes back as JSON with HTTP 200
// (the application takes any other HTTP status for a transport failure). Children's photos leave
// in it only as links (MediaLinks).
class ApiEndpoint {
 public:
  ApiEndpoint(const ApiRouter& router, const RequestLog& log, const MediaLinks& links, const kit::Clock& clock);

  // The answer to an API request; nothing for any other request.
  std::optional<ConnectionGate::Answer> answer(const ConnectionGate::Request& request) const;

 private:
  ApiReply reply(const ConnectionGate::Request& request, const std::string& path) const;

  const ApiRouter& router_;
  const RequestLog& log_;
  const MediaLinks& links_;
  const kit::Clock& clock_;
};

}  // namespace school
