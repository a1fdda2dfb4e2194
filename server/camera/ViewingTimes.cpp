#include "server/camera/ViewingTimes.h"

#include <string>

#include "kit/foundation/DateFormatter.h"

namespace school {
namespace {

// "HH:mm" and "HH:mm:ss" alike as "HH:mm:ss", so that texts compare as times; a start takes the
// first second of its minute and an end the last.
std::string fullTime(const std::string& time, const char* seconds) { return time.size() == 5 ? time + seconds : time; }

}  // namespace

bool isWithinViewingTimes(const std::vector<ViewingPeriod>& periods, double now) {
  const std::string timeOfDay = kit::DateFormatter("HH:mm:ss").stringFromDate(now);
  for (const auto& period : periods) {
    if (fullTime(period.startTime, ":00") <= timeOfDay && timeOfDay <= fullTime(period.endTime, ":59")) return true;
  }
  return false;
}

}  // namespace school
