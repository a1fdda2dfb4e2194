#pragma once

#include <cstddef>
#include <string>

#include "server/access/AbuseLimits.h"
#include "server/routing/ApiAnswer.h"

namespace school {

class ApiRouter;
class CameraCatalog;
class CloudTokenBook;
class SchoolStore;
struct Account;
struct ApiCall;

// The live video: the cameras of the caller's class, the viewing grant with its camera-cloud
// access token, and the player's failure reports.
class LiveRoutes {
 public:
  // A failure report's description is cut to this many bytes, never within a character.
  static constexpr std::size_t kErrorDescriptionLimitBytes = 4096;
  static constexpr const char* kOutsideViewingTimes = "当前不在观看时段";

  LiveRoutes(SchoolStore& store, const CameraCatalog& cameras, CloudTokenBook& tokens, const AbuseLimits& limits);

  void addTo(ApiRouter& router);

 private:
  ApiAnswer lists(const ApiCall& call);
  ApiAnswer lookState(const ApiCall& call);
  ApiAnswer errorCode(const ApiCall& call);

  // A token that may ask about the cameras of the account's class, and play `playable` if given.
  std::string issueToken(const ApiCall& call, const Account& account, const std::string& playable);

  SchoolStore& store_;
  const CameraCatalog& cameras_;
  CloudTokenBook& tokens_;
  std::size_t reportLimitBytes_;
  int reportsPerDevicePerDay_;
};

}  // namespace school
