#pragma once

#include <string>

#include "services/messaging/Message.h"

// The one-line digest of a message that the conversation list shows under the name.
class MessageDigest {
 public:
  static constexpr const char* bigExpressionKey = "em_is_big_expression";

  static std::string text(const services::Message& message);

 private:
  MessageDigest() = delete;
};
