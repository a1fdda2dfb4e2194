#pragma once

#include <string>

#include "server/store/SchoolRecords.h"

namespace school {

// A child passing the gate, with the camera's photo of the moment.
struct GateSign {
  RecordId kidId = 0;
  std::string day;    // "yyyy-MM-dd"
  std::string categ;  // "sign_in" or "sign_out"
  double at = 0;      // seconds since 1970
  std::string pic;    // a path on the image host, or empty
};

// A swipe of the child's attendance card at the gate.
struct CardSwipe {
  RecordId kidId = 0;
  std::string day;
  double at = 0;
  std::string cardNo;
  std::string pic;
};

// A parent's notice that the child stays at home for a span of days ("yyyy-MM-dd", both included).
struct LeaveRequest {
  RecordId id = 0;
  RecordId kidId = 0;
  RecordId parentId = 0;
  double addedAt = 0;
  std::string content;
  std::string startDay;
  std::string endDay;
  int state = 1;  // 2 approved
  std::string teacherName;
};

// A parent's notice that somebody else picks the child up on the day it is made.
struct PickupReport {
  RecordId id = 0;
  RecordId kidId = 0;
  RecordId parentId = 0;
  double addedAt = 0;
  std::string day;  // "yyyy-MM-dd"
  std::string content;
  std::string insteadMan;
  std::string insteadTel;
  bool needConfirm = false;
  int state = 1;  // 2 confirmed by a teacher
  std::string teacherName;
  std::string confirmPic;
};

// What a teacher noted about the child on a day.
struct DayRemark {
  RecordId kidId = 0;
  std::string day;
  std::string text;
};

}  // namespace school
