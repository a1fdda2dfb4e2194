#pragma once

#include <nlohmann/json.hpp>

namespace kit {

// Any value that comes from JSON or the user defaults: dictionaries, arrays, texts, numbers,
// booleans and null. Absent is a null Value.
using Value = nlohmann::json;

}  // namespace kit
