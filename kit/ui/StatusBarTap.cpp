/*
 * Finds the scroll view that a status-bar tap should scroll by walking the tree below a root depth
 * first. It collects each visible ScrollView that has scrollsToTop set and whose bounds, converted
 * to root coordinates, overlap the root's bounds; nested scroll views are visited too. A result is
 * returned only when exactly one is found.
 */
#include "kit/ui/StatusBarTap.h"

#include <vector>

#include "kit/ui/ScrollView.h"

namespace kit {
namespace {

constexpr double invisibleAlpha = 0.01;

void collect(const std::shared_ptr<View>& view, const Rect& screen, const View& root,
             std::vector<std::shared_ptr<ScrollView>>& found) {
  // A hidden or nearly transparent view cuts off its whole subtree; alpha below 0.01 counts as
  // invisible.
  if (view->isHidden() || view->alpha() < invisibleAlpha) return;
  if (auto scroll = std::dynamic_pointer_cast<ScrollView>(view)) {
    Rect shown = view->convertRectToView(view->bounds(), &root);
    if (scroll->scrollsToTop() && shown.intersects(screen)) found.push_back(scroll);
  }
  for (const auto& subview : view->subviews()) collect(subview, screen, root, found);
}

}  // namespace

std::shared_ptr<ScrollView> scrollViewForStatusBarTap(View& root) {
  std::vector<std::shared_ptr<ScrollView>> found;
  for (const auto& subview : root.subviews()) collect(subview, root.bounds(), root, found);
  // Zero matches or several give nullptr.
  return found.size() == 1 ? found.front() : nullptr;
}

}  // namespace kit
