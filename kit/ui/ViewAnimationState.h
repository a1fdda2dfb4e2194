#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "kit/gfx/Color.h"
#include "kit/gfx/Geometry.h"

namespace kit {

class AnimationTransaction;

enum class AnimatedProperty : int { center, bounds, transform, alpha, backgroundColor };

// What the drawing of a view uses: its values as they appear at a moment.
struct ViewPresentation {
  Point center;
  Rect bounds;
  AffineTransform transform;
  double alpha = 1;
  Color backgroundColor;
};

// The animations running on one view: for each animatable property the value it moves from and
// the transaction that times it; the view's own values are where it moves to. Kit-internal.
class ViewAnimationState {
 public:
  // Records that `property` starts moving from the presented value under `transaction`.
  void record(AnimatedProperty property, const ViewPresentation& presented,
              std::shared_ptr<AnimationTransaction> transaction);
  // The presented values at `time`, given the model values.
  ViewPresentation present(const ViewPresentation& model, double time) const;
  bool isRunning(double time) const;
  // Forgets tracks that have finished by `time`; answers whether any is left.
  bool prune(double time);
  // Stops every track, marking their transactions as not finished.
  void cancelAll();

 private:
  struct Track {
    AnimatedProperty property;
    ViewPresentation from;
    std::shared_ptr<AnimationTransaction> transaction;
  };
  std::vector<Track> tracks_;
};

}  // namespace kit
