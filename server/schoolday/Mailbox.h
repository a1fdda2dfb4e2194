#pragma once

#include <string>

#include "server/store/SchoolRecords.h"

namespace school {

// A parent's letter to the principal; "reply" stays empty until the principal answers.
struct Letter {
  RecordId id = 0;
  RecordId accountId = 0;
  std::string content;
  double addedAt = 0;  // seconds since 1970
  std::string reply;
};

// A reminder for a time of day; a teacher marks it handled.
struct Reminder {
  RecordId id = 0;
  RecordId accountId = 0;
  std::string content;
  double addedAt = 0;
  std::string remindTime;  // "HH:mm"
  int state = 1;           // 2: handled
  std::string confirmAccName;
};

}  // namespace school
