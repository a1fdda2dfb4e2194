#pragma once

#include <string>

#include "kit/foundation/Value.h"
#include "services/messaging/Message.h"

// The one-line digest of a message that the conversation list shows under the name.
class MessageDigest {
 public:
  static constexpr const char* bigExpressionKey = "em_is_big_expression";

  static std::string text(const services::Message& message);
  // A text message sent as a big emotion: its extension sets the flag (an explicit false or null
  // does not count).
  static bool isBigExpression(const kit::Value& ext);

 private:
  MessageDigest() = delete;
};
