#pragma once

#include <map>
#include <string>

#include "server/ApiReply.h"
#include "server/SchoolRecords.h"

namespace school {

class ApiRouter;
class SchoolStore;
struct ApiCall;

// What the application asks at start-up: the version check and the crash report.
class AppRoutes {
 public:
  explicit AppRoutes(SchoolStore& store);

  void addTo(ApiRouter& router);

 private:
  ApiReply version(const ApiCall& call);
  ApiReply clientInfo(const ApiCall& call);

  SchoolStore& store_;
  // Releases come with the data and no request changes them: the version check, asked at every
  // start of every device, need not read the file.
  std::map<std::string, AppRelease> releases_;
};

}  // namespace school
