#pragma once

#include <string>
#include <utility>

#include "kit/foundation/Result.h"

// A form's answer before it sends: success, or the refusal whose description is the message the
// screen shows as it stands ("请输入备注").
using FormCheck = kit::Result<void>;

inline constexpr const char* kFormErrorDomain = "Form";

inline kit::Failure<kit::Error> formRefusal(std::string message) {
  return kit::failure(kit::Error::described(kFormErrorDomain, std::move(message)));
}
