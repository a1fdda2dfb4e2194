#include "widgets/MoreView.h"

#include <memory>
#include <vector>

#include "kit/ui/View.h"

void MoreView::removeAllSubview(kit::View& view) {
  // A copy: each removal changes the list.
  const std::vector<std::shared_ptr<kit::View>> subviews = view.subviews();
  for (const auto& subview : subviews) subview->removeFromSuperview();
}
