/*
 * Builds the camera cloud's reply body and the HTTP status that goes with each CloudCode.
 */
#include "server/CloudAnswer.h"

namespace school {
namespace {

// A value outside the four listed codes gets the general failure message.
std::string messageOf(CloudCode code) {
  switch (code) {
    case CloudCode::ok: return "操作成功";
    case CloudCode::accessTokenInvalid: return "accessToken异常或过期";
    case CloudCode::cameraNotFound: return "设备不存在";
    case CloudCode::cameraOffline: return "设备不在线";
  }
  return "操作失败";
}

}  // namespace

kit::Value cloudAnswer(CloudCode code, kit::Value data) {
  // The code goes out as a decimal string of the enum's number, not as a JSON number; `data` is
  // added only when it is not null.
  kit::Value answer = {{"code", std::to_string(static_cast<int>(code))}, {"msg", messageOf(code)}};
  if (!data.is_null()) answer["data"] = std::move(data);
  return answer;
}

// A value outside the four listed codes maps to 500.
int httpStatusOf(CloudCode code) {
  switch (code) {
    case CloudCode::ok: return 200;
    case CloudCode::accessTokenInvalid: return 401;
    case CloudCode::cameraNotFound: return 404;
    case CloudCode::cameraOffline: return 409;
  }
  return 500;
}

}  // namespace school
