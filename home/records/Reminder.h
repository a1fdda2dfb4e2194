#pragma once

#include <cstdint>
#include <string>

// One of the user's timed reminders.
struct Reminder {
  static constexpr std::int64_t handledState = 2;

  std::string id;  // sent back as "remind_id" to delete it
  std::string content;
  std::string add_time;          // when it was written
  std::string remind_time;       // when it is due; only its time of day shows
  std::int64_t state = 0;        // handledState once someone has handled it
  std::string confirm_acc_name;  // who handled it

  bool handled() const { return state == handledState; }
};
