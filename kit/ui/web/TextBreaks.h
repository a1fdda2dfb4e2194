#pragma once

#include <functional>
#include <string_view>

#include "kit/gfx/LineBreaks.h"

namespace kit::web {

// Cuts a run of page text into the pieces a line may break between: each white-space character
// alone (to `onSpace`), and the text between line-break opportunities as words (to `onWord`), so
// Chinese wraps between characters but never puts "。" or "，" at the start of a line.
void splitAtBreaks(std::string_view text, const std::function<void(const char*)>& onWord,
                   const std::function<void(const char*)>& onSpace, WordBreak mode = WordBreak::normal);

}  // namespace kit::web
