#include "kit/ui/ControlClearance.h"

#include <cmath>
#include <optional>
#include <vector>

#include "kit/ui/Control.h"
#include "kit/ui/View.h"

namespace kit {
namespace {

constexpr double gapToControl = 8;
constexpr double invisibleAlpha = 0.01;

// The visible part of every shown control under `view`, in `host`'s coordinates; `visible` is
// what the clipping ancestors leave of `view`'s bounds, in the same coordinates.
void collectControls(const View& view, const View& host, Rect visible, std::vector<Rect>& controls) {
  for (const auto& subview : view.subviews()) {
    if (subview->isHidden() || subview->alpha() < invisibleAlpha) continue;
    const Rect frame = subview->convertRectToView(subview->bounds(), nullptr);
    const Rect inHost = host.convertRectFromView(frame, nullptr);
    const Rect shown = inHost.intersection(visible);
    if (dynamic_cast<const Control*>(subview.get())) {
      if (!shown.isEmpty() && subview->isUserInteractionEnabled()) controls.push_back(shown);
      continue;
    }
    collectControls(*subview, host, subview->clipsToBounds() ? shown : visible, controls);
  }
}

std::optional<Rect> firstCovered(const Rect& panel, const std::vector<Rect>& controls) {
  for (const Rect& control : controls) {
    if (panel.intersects(control)) return control;
  }
  return std::nullopt;
}

// Steps away from each covered control in one direction until nothing is covered.
std::optional<Rect> clearPlace(Rect panel, const std::vector<Rect>& controls, const Rect& area, bool downward) {
  // Each step passes one control, so there are never more steps than controls.
  for (std::size_t step = 0; step <= controls.size(); ++step) {
    const auto covered = firstCovered(panel, controls);
    if (!covered) return panel;
    const double y = downward ? covered->maxY() + gapToControl : covered->y() - gapToControl - panel.height();
    panel = {panel.x(), y, panel.width(), panel.height()};
    if (panel.y() < area.y() || panel.maxY() > area.maxY()) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

Rect clearOfControls(Rect preferred, const View& host) {
  std::vector<Rect> controls;
  collectControls(host, host, host.bounds(), controls);
  if (!firstCovered(preferred, controls)) return preferred;

  const auto below = clearPlace(preferred, controls, host.bounds(), true);
  const auto above = clearPlace(preferred, controls, host.bounds(), false);
  if (below && above)
    return std::abs(below->y() - preferred.y()) <= std::abs(above->y() - preferred.y()) ? *below : *above;
  if (below) return *below;
  if (above) return *above;
  return preferred;
}

}  // namespace kit
