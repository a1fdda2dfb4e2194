#pragma once

namespace kit::web {

// The browser's own styles under every page: which elements are blocks, lists and tables, the
// margins and sizes of headings and paragraphs, and what is never shown.
const char* defaultStyleSheet();

}  // namespace kit::web
