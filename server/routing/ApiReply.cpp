#include "server/routing/ApiReply.h"

namespace school {

ApiReply ApiReply::success(kit::Value data, std::string msg) {
  return {ApiState::ok, std::move(msg), std::move(data), std::nullopt};
}

ApiReply ApiReply::page(kit::Value rows, long long total) { return {ApiState::ok, "成功", std::move(rows), total}; }

ApiReply ApiReply::failure(ApiState state, std::string msg) {
  return {state, std::move(msg), kit::Value::object(), std::nullopt};
}

ApiReply ApiReply::accountMissing() { return failure(ApiState::loginEnded, "账号不存在，请重新登录"); }

ApiReply ApiReply::with(const std::string& field, kit::Value value) && {
  extras[field] = std::move(value);
  return std::move(*this);
}

kit::Value ApiReply::toJson() const {
  kit::Value envelope = {{"state", stateCode()}, {"msg", msg}, {"data", data}};
  if (total) envelope["total"] = *total;
  for (const auto& [name, value] : extras.items()) {
    if (!envelope.contains(name)) envelope[name] = value;
  }
  return envelope;
}

std::string ApiReply::body() const {
  // Replace broken UTF-8 rather than throw: a stored text must never stop a reply.
  return toJson().dump(-1, ' ', false, kit::Value::error_handler_t::replace);
}

}  // namespace school
