#pragma once

#include <optional>
#include <string>

#include "kit/foundation/Value.h"

namespace school {

// A route's reply when it grants the request: the envelope's "msg" and "data", "total" for pages,
// and any extras; it goes out with the state 200 (ApiEnvelope). A refusal is an ApiRefusal.
struct ApiReply {
  std::string msg;
  kit::Value data = kit::Value::object();
  std::optional<long long> total;
  // Further top-level fields beside the envelope's own, for the few replies that carry them.
  kit::Value extras = kit::Value::object();

  ApiReply with(const std::string& field, kit::Value value) &&;

  static ApiReply success(kit::Value data = kit::Value::object(), std::string msg = "成功");
  static ApiReply page(kit::Value rows, long long total);
};

}  // namespace school
