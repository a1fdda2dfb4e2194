#pragma once

#include <string>

namespace kit {

// The device's time zone, which dates are formatted, parsed and split into days in.
class TimeZone {
 public:
  TimeZone() = delete;

  // An IANA id ("Asia/Shanghai"): the one set with setDefaultId, else $TZ, else the system's.
  static std::string defaultId();
  // Empty: back to $TZ or the system's. Tests set a fixed zone here.
  static void setDefaultId(std::string id);
  // Whether setDefaultId chose a zone; if not, the zone is the one the C library uses too.
  static bool hasChosenId();
};

}  // namespace kit
