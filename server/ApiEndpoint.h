#pragma once

#include <cstdint>

#include <httplib.h>

namespace school {

class ApiRouter;
class RequestLog;

// The API over HTTP: every POST under "/Mobilev4" and "/EaseMob" is read whole and handed to the
// router, and the envelope goes back as JSON with HTTP 200 (the application takes any other HTTP
// status for a transport failure).
class ApiEndpoint {
 public:
  ApiEndpoint(const ApiRouter& router, std::uint64_t bodyLimitBytes, const RequestLog& log);

  void install(httplib::Server& server);

 private:
  void post(const httplib::Request& request, httplib::Response& response, const httplib::ContentReader& reader);

  const ApiRouter& router_;
  std::uint64_t bodyLimitBytes_;
  const RequestLog& log_;
};

}  // namespace school
