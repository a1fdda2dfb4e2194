#pragma once

#include <string>

#include "server/store/SchoolRecords.h"

namespace school {

// A school notice as the kindergarten published it; "content" is an HTML fragment.
struct Notice {
  RecordId id = 0;
  RecordId kindergartenId = 0;
  std::string title;
  std::string content;
  double addedAt = 0;  // seconds since 1970
  std::string adderId;
  std::string addUser;  // the publisher's name
  int isTop = 0;
  int sort = 0;
  int level = 0;
  int state = 1;
};

// That an account has opened a notice.
struct NoticeRead {
  RecordId noticeId = 0;
  RecordId accountId = 0;
};

}  // namespace school
