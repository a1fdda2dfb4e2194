/*
 * Turns a refusal reason into a JSON answer. serviceRefusal pairs the reason's HTTP status with a
 * fixed message, and envelopeRefusal puts both into the envelope as state and msg, with an empty
 * data object.
 */
#include "server/http/ServiceRefusal.h"

namespace school {
namespace {

const char* messageOf(HttpRefusal::Reason reason) {
  using enum HttpRefusal::Reason;
  switch (reason) {
    case targetTooLong: return "请求地址过长";
    case headTooLarge: return "请求头过大";
    case conflictingLengths: return "请求内容长度不一致";
    case unknownCoding: return "不支持该传输编码";
    case unknownLength: return "请求须注明内容长度";
    case bodyTooLarge: return "请求内容过大";
    case tooSlow: return "请求超时";
    case tooManyConnections: return "连接过多，请稍后再试";
    case uploadsOverShare: return "上传过多，请稍后再试";
    case stopping: return "服务繁忙，请稍后再试";
  }
  // Reached only for a value outside the listed enumerators, because every listed case returns
  // inside the switch.
  return "请求无法处理";
}

}  // namespace

kit::Value envelopeJson(int state, const std::string& msg, kit::Value data) {
  return {{"state", state}, {"msg", msg}, {"data", std::move(data)}};
}

HttpRefusal envelopeRefusal(int status, const std::string& msg) {
  return HttpRefusal::text(status, "application/json; charset=utf-8", envelopeJson(status, msg).dump());
}

HttpRefusal serviceRefusal(HttpRefusal::Reason reason) { return envelopeRefusal(statusOf(reason), messageOf(reason)); }

}  // namespace school
