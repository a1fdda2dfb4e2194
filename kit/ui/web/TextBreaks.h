#pragma once

#include <functional>
#include <string_view>

namespace kit::web {

// Cuts a run of page text into the pieces a line may break between: each white-space character
// alone (to `onSpace`), each Chinese, Japanese or Korean character alone, and every other run of
// characters as one word (to `onWord`). Text without spaces, as Chinese is, still wraps.
void splitAtBreaks(std::string_view text, const std::function<void(const char*)>& onWord,
                   const std::function<void(const char*)>& onSpace);

}  // namespace kit::web
