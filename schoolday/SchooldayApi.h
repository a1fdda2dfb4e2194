#pragma once

#include <string>

#include "core/api/PmrApi.h"

// The school day's requests of the school API, for PmrRequest::postUrl.
class SchooldayApi {
 public:
  // "/sign/lists": the marks of a month, one entry per day; `date` is "yyyy-MM-dd" or "yyyy-M".
  static PmrApi::Call signLists(const std::string& date);
  // "/sign/ranklist": today's sign-in ranking of the class.
  static PmrApi::Call signRanklist();
  // "/sign/detail": the record of one day, `date` "yyyy-MM-dd".
  static PmrApi::Call signDetail(const std::string& date);
  // "/sign/logs": one page of the card swipes around `date`, pages counted from 0.
  static PmrApi::Call signLogs(const std::string& date, int page);

 private:
  SchooldayApi() = delete;
};
