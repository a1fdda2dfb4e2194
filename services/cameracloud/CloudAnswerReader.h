#pragma once

#include <string_view>

#include "kit/foundation/Result.h"
#include "kit/foundation/Value.h"

namespace services {

// Reads the networked cloud's JSON answers, {"code", "msg", "data"}: the data of code "200", or
// the failure with the cloud's number (CameraCloudError's text for the numbers it knows).
struct CloudAnswerReader {
  using Outcome = kit::Result<kit::Value>;

  static Outcome parse(std::string_view body);
  static Outcome read(const kit::Value& answer);
};

}  // namespace services
