#include "server/access/WaitText.h"

#include <algorithm>
#include <cmath>

namespace school {

// Rounds up in the largest unit that fits: 61 seconds gives 2分钟 and 3601 gives 2小时. Under a minute
// it gives at least 1秒, even for 0 or less.
std::string waitText(double seconds) {
  if (seconds < 60) return std::to_string(std::max(1L, std::lround(std::ceil(seconds)))) + "秒";
  if (seconds < 3600) return std::to_string(std::lround(std::ceil(seconds / 60))) + "分钟";
  return std::to_string(std::lround(std::ceil(seconds / 3600))) + "小时";
}

}  // namespace school
