#pragma once

#include <string>
#include <vector>

#include "core/api/PmrApi.h"
#include "schoolday/attendance/CardLogEntry.h"
#include "schoolday/attendance/SignDay.h"
#include "schoolday/attendance/SignDayRecord.h"
#include "schoolday/attendance/SignRank.h"
#include "schoolday/requests/RequestRecord.h"

// The school day's requests of the school API, for PmrRequest::postUrl, and the readers of what
// the attendance screens keep of their replies.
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
  // "/sign/addleave": a leave request; the days as "yyyy-MM-dd".
  static PmrApi::Call addleave(const std::string& content, const std::string& startTime, const std::string& endTime);
  // "/sign/addInstead": a proxy pick-up report; `needConfirm` asks a teacher to confirm on site.
  static PmrApi::Call addInstead(const std::string& content, const std::string& insteadMan,
                                 const std::string& insteadTel, bool needConfirm);
  // "/sign/leave": one page of the leave requests, `page` counted from 1.
  static PmrApi::Call leave(int page);
  // "/sign/instead": one page of the proxy pick-up reports, `page` counted from 1.
  static PmrApi::Call instead(int page);

  // "/sign/lists": the month's days, entry i for day i + 1.
  static std::vector<SignDay> signDays(const kit::Value& reply);
  // "/sign/ranklist": today's ranking, first place first.
  static std::vector<SignRank> signRanks(const kit::Value& reply);
  // "/sign/detail": the day's record.
  static SignDayRecord signDayRecord(const kit::Value& reply);
  // "/sign/logs": the page's card swipes, in server order.
  static std::vector<CardLogEntry> cardLog(const kit::Value& reply);
  // "/sign/leave" and "/sign/instead": the page's requests, in server order.
  static std::vector<RequestRecord> requests(const kit::Value& reply);

 private:
  SchooldayApi() = delete;
};
