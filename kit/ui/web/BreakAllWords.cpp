/*
 * Walks the element tree once styles are applied. Each text child whose inherited word-break is
 * break-all is split at the places splitAtBreaks reports, and one new text element per piece takes
 * its place. Every other child is recursed into and kept as it is.
 */
#include "kit/ui/web/BreakAllWords.h"

#include <litehtml/el_text.h>

#include <cstring>
#include <string>
#include <vector>

#include "kit/ui/web/TextBreaks.h"

namespace kit::web {
namespace {

bool isBreakAllWord(const litehtml::element::ptr& element) {
  // White-space elements and anything that is not text are left alone.
  if (!std::dynamic_pointer_cast<litehtml::el_text>(element) || element->is_white_space()) return false;
  const char* wordBreak = element->get_style_property("word-break", true, "normal");
  return wordBreak && std::strcmp(wordBreak, "break-all") == 0;
}

std::vector<std::string> piecesOf(const litehtml::element::ptr& word) {
  litehtml::tstring text;
  word->get_text(text);
  std::vector<std::string> pieces;
  // The engine's words hold no white space; were one there, it would stay as text all the same.
  const auto keep = [&](const char* piece) { pieces.emplace_back(piece); };
  splitAtBreaks(text, keep, keep, WordBreak::breakAll);
  return pieces;
}

void breakAllWordsUnder(const litehtml::element::ptr& element, const litehtml::document::ptr& document) {
  const auto tag = std::dynamic_pointer_cast<litehtml::html_tag>(element);
  if (!tag) return;
  litehtml::elements_vector cut;
  bool changed = false;
  for (const litehtml::element::ptr& child : tag->children()) {
    if (!isBreakAllWord(child)) {
      breakAllWordsUnder(child, document);
      cut.push_back(child);
      continue;
    }
    const std::vector<std::string> pieces = piecesOf(child);
    // A word that yields fewer than two pieces keeps its original element, so nothing new is made.
    if (pieces.size() < 2) {
      cut.push_back(child);
      continue;
    }
    for (const std::string& piece : pieces) {
      auto word = std::make_shared<litehtml::el_text>(piece.c_str(), document);
      // Each piece gets the same parent and has its styles parsed, so it takes the same inherited
      // style as the word it replaces.
      word->parent(element);
      word->parse_styles(false);
      cut.push_back(std::move(word));
    }
    changed = true;
  }
  // The children list is replaced only when some word was split; otherwise it stays untouched.
  if (changed) tag->children() = std::move(cut);
}

}  // namespace

void breakAllWords(const litehtml::document::ptr& document) {
  if (document && document->root()) breakAllWordsUnder(document->root(), document);
}

}  // namespace kit::web
