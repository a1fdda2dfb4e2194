#pragma once

#include "kit/ui/PanGestureRecognizer.h"

namespace kit {

enum class RectEdge { top, left, bottom, right };

// A pan that starts only within `edgeWidth` points of one edge of the window.
class ScreenEdgePanGestureRecognizer : public PanGestureRecognizer {
 public:
  static constexpr double edgeWidth = 20;

  using PanGestureRecognizer::PanGestureRecognizer;

  RectEdge edges() const { return edge_; }
  void setEdges(RectEdge edge) { edge_ = edge; }

 protected:
  bool acceptsStart(Point windowPoint) const override;

 private:
  RectEdge edge_ = RectEdge::left;
};

}  // namespace kit
