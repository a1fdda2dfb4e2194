#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A sign-in or sign-out at the gate.
struct GateRecord {
  std::string categ;      // "sign_in" or "sign_out"; anything else counts as neither
  std::string sign_time;  // shown as it came
  std::string sign_pic;   // the gate photo on the image host, or empty
};

// The day's proxy pick-up report.
struct PickupReport {
  std::int64_t state = 0;  // 2: confirmed by the teacher
  std::string content;
  std::string instead_man;
  std::string instead_tel;
  std::string teacher_name;  // who confirmed it
  std::string confirm_pic;   // the confirmation photo on the image host, or empty
};

// The day's leave.
struct LeaveRecord {
  std::int64_t state = 0;  // 2: approved
  std::string content;
  std::string start_time;
  std::string end_time;
  std::string teacher_name;  // who approved it
};

// One day's attendance record. Missing fields read as empty, and as 0.
struct SignDayRecord {
  // In the order the server gives.
  std::vector<GateRecord> sign;
  std::optional<PickupReport> daijie;
  std::optional<LeaveRecord> qingjia;
  std::string teacher_remark;

  // Whether the day has no part at all.
  bool empty() const { return sign.empty() && !daijie && !qingjia && teacher_remark.empty(); }
};
