#include "server/http/ServiceRefusal.h"

namespace school {
namespace {

const char* messageOf(HttpRefusal refusal) {
  switch (refusal) {
    case HttpRefusal::targetTooLong: return "请求地址过长";
    case HttpRefusal::headTooLarge: return "请求头过大";
    case HttpRefusal::conflictingLengths: return "请求内容长度不一致";
    case HttpRefusal::unknownCoding: return "不支持该传输编码";
    case HttpRefusal::unknownLength: return "请求须注明内容长度";
    case HttpRefusal::bodyTooLarge: return "请求内容过大";
    case HttpRefusal::tooSlow: return "请求超时";
    case HttpRefusal::tooManyConnections: return "连接过多，请稍后再试";
    case HttpRefusal::uploadsOverShare: return "上传过多，请稍后再试";
    case HttpRefusal::stopping: return "服务繁忙，请稍后再试";
  }
  return "请求无法处理";
}

}  // namespace

kit::Value envelopeJson(int state, const std::string& msg, kit::Value data) {
  return {{"state", state}, {"msg", msg}, {"data", std::move(data)}};
}

HttpResponse envelopeResponse(int status, const std::string& msg) {
  return HttpResponse::text(status, "application/json; charset=utf-8", envelopeJson(status, msg).dump());
}

HttpResponse serviceRefusal(HttpRefusal refusal) { return envelopeResponse(statusOf(refusal), messageOf(refusal)); }

}  // namespace school
