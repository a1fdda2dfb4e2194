#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "kit/foundation/Result.h"
#include "kit/foundation/Value.h"

namespace kit {

// Property lists in the platform's XML form: <dict>, <array>, <string>, <integer>, <real>, <true/>
// and <false/>, as Values (objects, arrays, texts, numbers, booleans). A failure says why: the
// file, the place and the fault.

Result<Value> parsePropertyList(std::string_view xml);
Result<Value> readPropertyList(const std::filesystem::path& file);

// Fails for a value a property list cannot hold (null, anywhere inside).
Result<std::string> serializePropertyList(const Value& value);
// Replaces the file atomically; on any failure the old file stays as it was.
Result<void> writePropertyList(const std::filesystem::path& file, const Value& value);

}  // namespace kit
