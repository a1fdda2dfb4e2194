/*
 * Turns attendance records into kit::Value objects in which every value is a text. Ids and states
 * are written with std::to_string, times with DateFormatter patterns, and picture paths go through
 * MediaAddresses::of.
 */
#include "server/schoolday/SignJson.h"

#include <string>

#include "kit/foundation/DateFormatter.h"
#include "server/media/MediaAddresses.h"

namespace school::sign_json {
namespace {

// The default pattern gives the full date and time. signTime passes a time-only pattern instead.
std::string timeOf(double at, const char* pattern = "yyyy-MM-dd HH:mm:ss") {
  return kit::DateFormatter(pattern).stringFromDate(at);
}

}  // namespace

kit::Value gateSign(const GateSign& sign, const MediaAddresses& media) {
  return {{"categ", sign.categ}, {"sign_time", signTime(sign)}, {"sign_pic", media.of(sign.pic)}};
}

std::string signTime(const GateSign& sign) { return timeOf(sign.at, "HH:mm:ss"); }

kit::Value cardSwipe(const CardSwipe& swipe, const MediaAddresses& media) {
  return {{"do_time", timeOf(swipe.at)}, {"card_no", swipe.cardNo}, {"pic", media.of(swipe.pic)}};
}

kit::Value leave(const LeaveRequest& leave) {
  // The leave's start_time and end_time carry the stored "yyyy-MM-dd" day texts unchanged, not
  // formatted times.
  return {{"id", std::to_string(leave.id)},       {"add_time", timeOf(leave.addedAt)},
          {"state", std::to_string(leave.state)}, {"content", leave.content},
          {"start_time", leave.startDay},         {"end_time", leave.endDay},
          {"teacher_name", leave.teacherName}};
}

kit::Value pickup(const PickupReport& pickup, const MediaAddresses& media) {
  // need_confirm is written as "1" or "0", the same two texts the pickup form accepts.
  return {{"id", std::to_string(pickup.id)},
          {"add_time", timeOf(pickup.addedAt)},
          {"state", std::to_string(pickup.state)},
          {"content", pickup.content},
          {"instead_man", pickup.insteadMan},
          {"instead_tel", pickup.insteadTel},
          {"need_confirm", pickup.needConfirm ? "1" : "0"},
          {"teacher_name", pickup.teacherName},
          {"confirm_pic", media.of(pickup.confirmPic)}};
}

}  // namespace school::sign_json
