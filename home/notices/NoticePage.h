#pragma once

#include <cstdint>
#include <vector>

#include "home/notices/NoticeModel.h"

// A page of the school notices, stored as read, and the page count.
struct NoticePage {
  std::vector<NoticeModel> notices;
  std::int64_t total = 0;
};
