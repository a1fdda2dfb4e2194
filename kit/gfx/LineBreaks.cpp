#include "kit/gfx/LineBreaks.h"

#include <pango/pango.h>

#include "kit/gfx/FontSystem.h"

namespace kit {
namespace {

// Break-all opens letters and digits to breaks, but keeps what follows opening punctuation with it.
bool breaksInsideWord(gunichar before, gunichar after) {
  return g_unichar_isalnum(after) && g_unichar_break_type(before) != G_UNICODE_BREAK_OPEN_PUNCTUATION;
}

// Adds the breaks inside one valid UTF-8 stretch that begins at `base` in the whole text.
void addBreaks(std::string_view stretch, std::size_t base, WordBreak mode, std::vector<std::size_t>& offsets) {
  const int characters = int(g_utf8_strlen(stretch.data(), gssize(stretch.size())));
  std::vector<PangoLogAttr> attributes(std::size_t(characters) + 1);
  pango_get_log_attrs(stretch.data(), int(stretch.size()), -1,
                      pango_context_get_language(FontSystem::current().context()), attributes.data(),
                      int(attributes.size()));
  const char* previous = stretch.data();
  const char* at = g_utf8_next_char(previous);
  for (int index = 1; index < characters; ++index, previous = at, at = g_utf8_next_char(at)) {
    const PangoLogAttr& attribute = attributes[std::size_t(index)];
    const bool breaks = attribute.is_line_break || (mode == WordBreak::breakAll && attribute.is_cursor_position &&
                                                    breaksInsideWord(g_utf8_get_char(previous), g_utf8_get_char(at)));
    if (breaks) offsets.push_back(base + std::size_t(at - stretch.data()));
  }
}

}  // namespace

std::vector<std::size_t> lineBreakOffsets(std::string_view text, WordBreak mode) {
  std::vector<std::size_t> offsets;
  std::size_t start = 0;
  while (start < text.size()) {
    const char* end = nullptr;
    g_utf8_validate_len(text.data() + start, text.size() - start, &end);
    const std::size_t validEnd = std::size_t(end - text.data());
    if (validEnd > start) addBreaks(text.substr(start, validEnd - start), start, mode, offsets);
    start = validEnd + 1;  // past the byte that is not UTF-8
  }
  return offsets;
}

}  // namespace kit
