/*
 * Searches a view tree for views a person could see, by tag or by the text they show. collect
 * walks depth first, parents before children, and keeps the matches that isShown accepts.
 * shownText answers what a label, button, text field or text view displays, and an empty text for
 * any other view.
 */
#include "kit/testing/ViewFinder.h"

#include "kit/ui/Button.h"
#include "kit/ui/Label.h"
#include "kit/ui/TextField.h"
#include "kit/ui/TextView.h"

namespace kit {
namespace {

template <class Match>
void collect(View& view, const Match& match, std::vector<std::shared_ptr<View>>& found, bool firstOnly) {
  // With firstOnly the walk stops once something is found, so the first match in depth-first order
  // wins.
  if (firstOnly && !found.empty()) return;
  if (match(view) && isShown(view)) found.push_back(view.shared_from_this());
  for (const auto& subview : view.subviews()) collect(*subview, match, found, firstOnly);
}

}  // namespace

// Unlike the text searches, this does not check whether the view is shown.
std::shared_ptr<View> findViewWithTag(View& root, int tag) { return root.viewWithTag(tag); }

std::string shownText(const View& view) {
  if (auto* label = dynamic_cast<const Label*>(&view)) return label->text();
  if (auto* button = dynamic_cast<const Button*>(&view)) return button->currentTitle();
  if (auto* field = dynamic_cast<const TextField*>(&view))
    return field->text().empty() ? field->placeholder() : field->text();
  if (auto* textView = dynamic_cast<const TextView*>(&view)) return textView->text();
  return {};
}

bool isShown(const View& view) {
  if (!view.window()) return false;
  for (auto v = view.shared_from_this(); v; v = v->superview()) {
    // Any ancestor that is hidden or has an alpha below 0.01 hides the view.
    if (v->isHidden() || v->alpha() < 0.01) return false;
  }
  return true;
}

std::shared_ptr<View> findViewWithText(View& root, std::string_view text) {
  std::vector<std::shared_ptr<View>> found;
  collect(
      root, [&](const View& v) { return !text.empty() && shownText(v) == text; }, found, true);
  return found.empty() ? nullptr : found.front();
}

std::vector<std::shared_ptr<View>> findViewsContainingText(View& root, std::string_view text) {
  std::vector<std::shared_ptr<View>> found;
  // An empty text is found in every string, so it matches every shown view.
  collect(
      root, [&](const View& v) { return shownText(v).find(text) != std::string::npos; }, found, false);
  return found;
}

}  // namespace kit
