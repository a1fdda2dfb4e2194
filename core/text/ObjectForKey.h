#pragma once

#include <string_view>

#include "kit/foundation/Value.h"

// The value under `key` when `dictionary` is a dictionary that has it, otherwise null: server
// replies are read without trusting their shape.
inline const kit::Value& objectForKey(const kit::Value& dictionary, std::string_view key) {
  static const kit::Value none;
  if (!dictionary.is_object()) return none;
  const auto found = dictionary.find(key);
  return found == dictionary.end() ? none : *found;
}
