#pragma once

#include <string>

// One day of a month's attendance list.
struct SignDay {
  // "1" full attendance, "0" partial; anything else leaves the calendar's own mark.
  std::string flag;
  // Whether the day has a record to open: its entry was a dictionary with fields.
  bool hasRecord = false;
};
