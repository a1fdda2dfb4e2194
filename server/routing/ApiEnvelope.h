#pragma once

#include <string>

#include "kit/foundation/Value.h"
#include "server/routing/ApiAnswer.h"

namespace school {

// An answer as it goes out: {"state", "msg", "data"}, "total" for pages, then a reply's extras; a
// refusal carries empty data.
struct ApiEnvelope {
  int state = 0;
  kit::Value json;

  static ApiEnvelope of(const ApiAnswer& answer);
  std::string body() const;
};

}  // namespace school
