#pragma once

#include <string>

namespace kit {
class Font;
}

// The height a label of `font` that wraps to as many lines as it needs takes for `text` at `width`,
// rounded up as the label's own fit is (0 for no text): what a row's layout reads instead of
// building the label to ask it.
double wrappedTextHeight(const std::string& text, const kit::Font& font, double width);
