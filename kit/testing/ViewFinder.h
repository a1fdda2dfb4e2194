#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kit/ui/View.h"

namespace kit {

// Finding views in a tree the way a test reads a screen. Searches are depth first, parents
// before children, front-most last as drawn.

std::shared_ptr<View> findViewWithTag(View& root, int tag);

// The text a view shows: a label's text, a button's current title, a field's text or (when
// empty) its placeholder, a text view's text; empty for other views.
std::string shownText(const View& view);

// Whether the view is on screen: in a window, and neither it nor an ancestor hidden or
// transparent.
bool isShown(const View& view);

// The first shown view whose shown text equals `text`.
std::shared_ptr<View> findViewWithText(View& root, std::string_view text);
// Every shown view whose shown text contains `text`.
std::vector<std::shared_ptr<View>> findViewsContainingText(View& root, std::string_view text);

template <class T>
std::vector<std::shared_ptr<T>> findViews(View& root) {
  std::vector<std::shared_ptr<T>> found;
  if (auto self = std::dynamic_pointer_cast<T>(root.shared_from_this())) found.push_back(self);
  for (const auto& subview : root.subviews()) {
    auto more = findViews<T>(*subview);
    found.insert(found.end(), more.begin(), more.end());
  }
  return found;
}

template <class T>
std::shared_ptr<T> findView(View& root) {
  auto found = findViews<T>(root);
  return found.empty() ? nullptr : found.front();
}

}  // namespace kit
