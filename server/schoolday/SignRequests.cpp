/*
 * Checks the leave and pickup forms and builds the records from them. Each check returns an
 * ApiRefusal for the first field that fails. Fields are checked in the form's order, so the user
 * sees one refusal at a time. Only the form's own fields are set here; ids, child, parent and
 * times keep their defaults.
 */
#include "server/schoolday/SignRequests.h"

#include <algorithm>
#include <string_view>

#include "server/routing/BlankText.h"
#include "server/routing/TextLimits.h"
#include "server/schoolday/SignDays.h"

namespace school::sign_requests {
namespace {

kit::Result<void, ApiRefusal> checkRemark(const std::string& content) {
  // Blankness is checked before the length limit, so a blank remark gets its own refusal. Both
  // forms share this check.
  if (isBlank(content)) return refuse(ApiState::badRequest, "请输入备注");
  return withinLimit(StoredText::leaveRemark, content);
}

bool isPhoneNumber(std::string_view tel) {
  // Exactly eleven ASCII digits: a space, plus sign or dash makes the number wrong.
  return tel.size() == 11 && std::all_of(tel.begin(), tel.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

kit::Result<LeaveRequest, ApiRefusal> leave(const FormFields& fields, const std::string& today) {
  LeaveRequest leave;
  leave.content = fieldOf(fields, "content");
  KIT_TRY(checkRemark(leave.content));
  // parseDay returns the text unchanged when it is a real day, so the stored days keep the form's
  // exact text.
  const auto start = sign_days::parseDay(fieldOf(fields, "start_time"));
  if (!start) return refuse(ApiState::badRequest, "请选择正确的开始时间");
  const auto end = sign_days::parseDay(fieldOf(fields, "end_time"));
  if (!end) return refuse(ApiState::badRequest, "请选择正确的结束时间");
  // Day texts of one format compare as the days do.
  if (*start > *end) return refuse(ApiState::badRequest, "开始时间不能大于结束时间");
  // today must also be a "yyyy-MM-dd" text for this comparison to hold. A leave that starts today
  // passes.
  if (*start < today) return refuse(ApiState::badRequest, "开始时间不能早于今天");
  leave.startDay = *start;
  leave.endDay = *end;
  return leave;
}

kit::Result<PickupReport, ApiRefusal> pickup(const FormFields& fields) {
  PickupReport pickup;
  pickup.content = fieldOf(fields, "content");
  KIT_TRY(checkRemark(pickup.content));
  pickup.insteadMan = fieldOf(fields, "instead_man");
  if (isBlank(pickup.insteadMan)) return refuse(ApiState::badRequest, "请输入代接人姓名");
  KIT_TRY(withinLimit(StoredText::pickupName, pickup.insteadMan));
  pickup.insteadTel = fieldOf(fields, "instead_tel");
  // Unlike the name, the phone number has no separate blank check; an empty field fails the
  // eleven-digit test.
  if (!isPhoneNumber(pickup.insteadTel)) return refuse(ApiState::badRequest, "请输入正确的手机号码");
  const std::string& confirm = fieldOf(fields, "need_confirm");
  // Any other value, including a missing field, is refused rather than treated as "0".
  if (confirm != "0" && confirm != "1") return refuse(ApiState::badRequest, "请选择是否需要老师现场确认");
  pickup.needConfirm = confirm == "1";
  return pickup;
}

}  // namespace school::sign_requests
