#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "kit/foundation/Value.h"

namespace kit {
class Row;
}

// How the chat records read server dictionaries: every stored value is text, and missing, null
// and "null" values are stored as the empty text.
class RecordFields {
 public:
  // One attribute of a row and the dictionary key it is filled from.
  struct Mapping {
    std::string_view attribute;
    std::string_view key;
  };

  // The value under `key` as text; the empty text when `dictionary` is not a dictionary.
  static std::string text(const kit::Value& dictionary, std::string_view key);
  // Sets each mapped attribute of `row` from its key.
  static void copy(kit::Row& row, const kit::Value& dictionary, std::initializer_list<Mapping> mappings);

 private:
  RecordFields() = delete;
};
