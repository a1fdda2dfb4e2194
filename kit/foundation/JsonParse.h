#pragma once

#include <cstddef>
#include <string_view>

#include "kit/foundation/Data.h"
#include "kit/foundation/Value.h"

namespace kit {

// How deeply arrays and objects may nest in JSON from outside the process. Far above what any
// reply or message of ours holds, far below what would exhaust a thread's stack when the value is
// later copied, compared or written out.
inline constexpr std::size_t kJsonDepthLimit = 128;

// Whether the arrays and objects of `text` nest at most `maxDepth` deep (strings are skipped;
// the text need not be valid JSON).
bool jsonDepthWithin(std::string_view text, std::size_t maxDepth = kJsonDepthLimit);

// Parses JSON text from outside; a discarded Value when it is malformed or nests deeper than
// `maxDepth`, as Value::parse(text, nullptr, false) answers for malformed text.
Value parseJson(std::string_view text, std::size_t maxDepth = kJsonDepthLimit);
Value parseJson(const Data& bytes, std::size_t maxDepth = kJsonDepthLimit);

}  // namespace kit
