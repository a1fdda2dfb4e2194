#pragma once

#include <cstdint>
#include <string>

// A leave request or a proxy pick-up report, as its list shows it; each list reads the fields of
// its kind.
struct RequestRecord {
  static constexpr std::int64_t doneState = 2;

  std::string id;
  std::string add_time;    // the day it was asked
  std::int64_t state = 0;  // doneState: approved (leave) or confirmed (pick-up)
  std::string content;
  std::string teacher_name;  // who approved or confirmed it
  // A leave's first and last day.
  std::string start_time;
  std::string end_time;
  // A pick-up's person and phone, and the photo taken at the confirmation (may be empty).
  std::string instead_man;
  std::string instead_tel;
  std::string confirm_pic;

  bool done() const { return state == doneState; }
};
