#pragma once

#include <filesystem>
#include <vector>

#include "kit/foundation/Result.h"
#include "server/home/Notice.h"

namespace school {

// The demo notices of a new data folder. The file dates each notice by days before today and a
// time of day, so that one is always today's; the dates are fixed when the book is first filled.
struct NoticeSeed {
  std::vector<Notice> notices;
  std::vector<NoticeRead> reads;

  static kit::Result<NoticeSeed> read(const std::filesystem::path& file, double now);
};

}  // namespace school
