#pragma once

#include <string>

// A time of day when a camera may be watched.
struct ViewingPeriod {
  std::string start_time;  // "HH:mm:ss" as the service sends it
  std::string end_time;
};
