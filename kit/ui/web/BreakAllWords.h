#pragma once

#include <litehtml/litehtml.h>

namespace kit::web {

// The engine cuts text into words while parsing, before any style is known; once the styles are
// applied, this cuts the words of text styled `word-break: break-all` again at every place such
// text may break, so long numbers and addresses wrap instead of running past the page's edge.
void breakAllWords(const litehtml::document::ptr& document);

}  // namespace kit::web
