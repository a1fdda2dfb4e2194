#pragma once

#include <vector>

#include "server/camera/LiveCamera.h"

namespace school {

// Whether a time (seconds since 1970) falls within one of the daily periods, read as times of day
// in the service's time zone. No periods: never.
bool isWithinViewingTimes(const std::vector<ViewingPeriod>& periods, double now);

}  // namespace school
