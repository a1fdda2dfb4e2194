#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "kit/foundation/Value.h"

namespace kit {

// Property lists in the platform's XML form: <dict>, <array>, <string>, <integer>, <real>, <true/>
// and <false/>, as Values (objects, arrays, texts, numbers, booleans). What fails says why in
// `error`: the file, the place and the fault.

std::optional<Value> parsePropertyList(std::string_view xml, std::string* error = nullptr);
std::optional<Value> readPropertyList(const std::filesystem::path& file, std::string* error = nullptr);

// Nothing for a value a property list cannot hold (null, anywhere inside).
std::optional<std::string> serializePropertyList(const Value& value, std::string* error = nullptr);
// Replaces the file atomically; on any failure the old file stays as it was.
bool writePropertyList(const std::filesystem::path& file, const Value& value, std::string* error = nullptr);

}  // namespace kit
