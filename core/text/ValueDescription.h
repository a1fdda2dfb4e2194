#pragma once

#include <string>

#include "kit/foundation/Value.h"

// The text a value stands for when it is written into a message, a URL or a signature: a text
// unchanged, a number by its shortest decimal text (1, 0, 2.5), a truth value as 1 or 0, null as
// the empty text, anything else as its JSON.
class ValueDescription {
 public:
  static std::string of(const kit::Value& value);
  // Texts, numbers and truth values: what a form field or a signature can carry.
  static bool isScalar(const kit::Value& value);

 private:
  ValueDescription() = delete;
};
