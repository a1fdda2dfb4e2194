#include "server/schoolday/SignRequests.h"

#include <algorithm>
#include <string_view>

#include "server/routing/BlankText.h"
#include "server/routing/TextLimits.h"
#include "server/schoolday/SignDays.h"

namespace school::sign_requests {
namespace {

std::optional<std::string> remarkRefusal(const std::string& content) {
  if (isBlank(content)) return "请输入备注";
  return tooLong(StoredText::leaveRemark, content);
}

bool isPhoneNumber(std::string_view tel) {
  return tel.size() == 11 && std::all_of(tel.begin(), tel.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

kit::Result<LeaveRequest, std::string> leave(const FormFields& fields, const std::string& today) {
  LeaveRequest leave;
  leave.content = fieldOf(fields, "content");
  if (auto refusal = remarkRefusal(leave.content)) return kit::failure(std::move(*refusal));
  const auto start = sign_days::parseDay(fieldOf(fields, "start_time"));
  if (!start) return kit::failure(std::string("请选择正确的开始时间"));
  const auto end = sign_days::parseDay(fieldOf(fields, "end_time"));
  if (!end) return kit::failure(std::string("请选择正确的结束时间"));
  // Day texts of one format compare as the days do.
  if (*start > *end) return kit::failure(std::string("开始时间不能大于结束时间"));
  if (*start < today) return kit::failure(std::string("开始时间不能早于今天"));
  leave.startDay = *start;
  leave.endDay = *end;
  return leave;
}

kit::Result<PickupReport, std::string> pickup(const FormFields& fields) {
  PickupReport pickup;
  pickup.content = fieldOf(fields, "content");
  if (auto refusal = remarkRefusal(pickup.content)) return kit::failure(std::move(*refusal));
  pickup.insteadMan = fieldOf(fields, "instead_man");
  if (isBlank(pickup.insteadMan)) return kit::failure(std::string("请输入代接人姓名"));
  if (auto refusal = tooLong(StoredText::pickupName, pickup.insteadMan)) return kit::failure(std::move(*refusal));
  pickup.insteadTel = fieldOf(fields, "instead_tel");
  if (!isPhoneNumber(pickup.insteadTel)) return kit::failure(std::string("请输入正确的手机号码"));
  const std::string& confirm = fieldOf(fields, "need_confirm");
  if (confirm != "0" && confirm != "1") return kit::failure(std::string("请选择是否需要老师现场确认"));
  pickup.needConfirm = confirm == "1";
  return pickup;
}

}  // namespace school::sign_requests
