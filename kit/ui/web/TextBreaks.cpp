#include "kit/ui/web/TextBreaks.h"

#include <algorithm>
#include <string>

namespace kit::web {
namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

}  // namespace

void splitAtBreaks(std::string_view text, const std::function<void(const char*)>& onWord,
                   const std::function<void(const char*)>& onSpace, WordBreak mode) {
  const std::vector<std::size_t> breaks = lineBreakOffsets(text, mode);
  auto nextBreak = breaks.begin();
  std::size_t wordStart = 0;
  const auto flushWordUpTo = [&](std::size_t end) {
    if (end > wordStart) onWord(std::string(text.substr(wordStart, end - wordStart)).c_str());
    wordStart = end;
  };
  for (std::size_t at = 0; at < text.size(); ++at) {
    while (nextBreak != breaks.end() && *nextBreak < at) ++nextBreak;
    if (isSpace(text[at])) {
      flushWordUpTo(at);
      onSpace(std::string(1, text[at]).c_str());
      wordStart = at + 1;
    } else if (nextBreak != breaks.end() && *nextBreak == at) {
      flushWordUpTo(at);
    }
  }
  flushWordUpTo(text.size());
}

}  // namespace kit::web
