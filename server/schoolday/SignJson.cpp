#include "server/schoolday/SignJson.h"

#include <string>

#include "kit/foundation/DateFormatter.h"

namespace school::sign_json {
namespace {

std::string timeOf(double at, const char* pattern = "yyyy-MM-dd HH:mm:ss") {
  return kit::DateFormatter(pattern).stringFromDate(at);
}

}  // namespace

kit::Value gateSign(const GateSign& sign) {
  return {{"categ", sign.categ}, {"sign_time", timeOf(sign.at, "HH:mm:ss")}, {"sign_pic", sign.pic}};
}

kit::Value cardSwipe(const CardSwipe& swipe) {
  return {{"do_time", timeOf(swipe.at)}, {"card_no", swipe.cardNo}, {"pic", swipe.pic}};
}

kit::Value leave(const LeaveRequest& leave) {
  return {{"id", std::to_string(leave.id)},       {"add_time", timeOf(leave.addedAt)},
          {"state", std::to_string(leave.state)}, {"content", leave.content},
          {"start_time", leave.startDay},         {"end_time", leave.endDay},
          {"teacher_name", leave.teacherName}};
}

kit::Value pickup(const PickupReport& pickup) {
  return {{"id", std::to_string(pickup.id)},
          {"add_time", timeOf(pickup.addedAt)},
          {"state", std::to_string(pickup.state)},
          {"content", pickup.content},
          {"instead_man", pickup.insteadMan},
          {"instead_tel", pickup.insteadTel},
          {"need_confirm", pickup.needConfirm ? "1" : "0"},
          {"teacher_name", pickup.teacherName},
          {"confirm_pic", pickup.confirmPic}};
}

}  // namespace school::sign_json
