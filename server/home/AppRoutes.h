#pragma once

#include <map>
#include <string>

#include "server/access/AbuseLimits.h"
#include "server/routing/ApiAnswer.h"
#include "server/store/SchoolRecords.h"

namespace school {

class ApiRouter;
class SchoolStore;
struct ApiCall;

// What the application asks at start-up: the version check and the crash report.
class AppRoutes {
 public:
  // A release's download address may be a path on the service, answered at the address the service
  // listens at (`apiBaseUrl` outside a server).
  AppRoutes(SchoolStore& store, const AbuseLimits& limits, std::string apiBaseUrl);

  void addTo(ApiRouter& router);

 private:
  ApiAnswer version(const ApiCall& call);
  ApiAnswer clientInfo(const ApiCall& call);

  SchoolStore& store_;
  std::string apiBaseUrl_;
  std::size_t reportLimitBytes_;
  int reportsPerDevicePerDay_;
  // Releases come with the data and no request changes them: the version check, asked at every
  // start of every device, need not read the file.
  std::map<std::string, AppRelease> releases_;
};

}  // namespace school
