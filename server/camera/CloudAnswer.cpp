/*
 * Maps each CloudCode to the message and HTTP status the cloud answers with. It also builds the
 * JSON body, whose "code" is the number as text, e.g. "110001" for an invalid token.
 */
#include "server/camera/CloudAnswer.h"

namespace school {
namespace {

std::string messageOf(CloudCode code) {
  switch (code) {
    case CloudCode::ok: return "操作成功";
    case CloudCode::accessTokenInvalid: return "accessToken异常或过期";
    case CloudCode::tooManyStreams: return "观看的直播过多，请稍后再试";
    case CloudCode::outsideViewingTimes: return "当前不在观看时段";
    case CloudCode::watchTimeUsedUp: return "本次观看时长已用完";
    case CloudCode::cameraNotFound: return "设备不存在";
    case CloudCode::cameraOffline: return "设备不在线";
  }
  // Reached only by a value outside the enum's listed codes, which httpStatusOf answers with 500.
  return "操作失败";
}

}  // namespace

kit::Value cloudAnswer(CloudCode code, kit::Value data) {
  kit::Value answer = {{"code", std::to_string(static_cast<int>(code))}, {"msg", messageOf(code)}};
  // Refusals pass no data, so a null value leaves "data" out.
  if (!data.is_null()) answer["data"] = std::move(data);
  return answer;
}

int httpStatusOf(CloudCode code) {
  switch (code) {
    case CloudCode::ok: return 200;
    case CloudCode::accessTokenInvalid: return 401;
    case CloudCode::tooManyStreams: return 429;
    case CloudCode::outsideViewingTimes:
    case CloudCode::watchTimeUsedUp: return 403;
    case CloudCode::cameraNotFound: return 404;
    case CloudCode::cameraOffline: return 409;
  }
  return 500;
}

}  // namespace school
