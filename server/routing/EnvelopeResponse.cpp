/*
 * Builds the service's own JSON envelopes for answers made outside the routes, such as the HTTP
 * layer's refusals, with one number as both the HTTP status and the state.
 */
#include "server/routing/EnvelopeResponse.h"

#include "kit/foundation/Value.h"

namespace school {

HttpResponse envelopeResponse(int status, const std::string& msg) {
  return HttpResponse::text(status, "application/json; charset=utf-8",
                            kit::Value{{"state", status}, {"msg", msg}, {"data", kit::Value::object()}}.dump());
}

HttpResponse refusalResponse(HttpRefusal refusal) {
  // This message stays for any refusal the switch does not name; the status always comes from
  // statusOf.
  const char* msg = "请求无法处理";
  switch (refusal) {
    case HttpRefusal::unknownLength: msg = "请求须注明内容长度"; break;
    case HttpRefusal::bodyTooLarge: msg = "请求内容过大"; break;
    case HttpRefusal::tooSlow: msg = "请求超时"; break;
    case HttpRefusal::tooManyConnections: msg = "连接过多，请稍后再试"; break;
    case HttpRefusal::uploadsOverShare: msg = "上传过多，请稍后再试"; break;
    case HttpRefusal::stopping: msg = "服务繁忙，请稍后再试"; break;
  }
  return envelopeResponse(statusOf(refusal), msg);
}

}  // namespace school
