/*
 * Interpolates a view's animated properties between where each track started and the view's
 * current model values. record keeps at most one track per property, so a new animation of a
 * property replaces the older track and starts from the presented value passed in. present
 * overlays each unfinished track's interpolated value on a copy of the model, using the progress
 * its transaction reports at the given time. isRunning, prune and cancelAll all judge tracks by
 * their transaction's isFinished.
 */
#include "kit/ui/ViewAnimationState.h"

#include <algorithm>
#include <cmath>

#include "kit/ui/AnimationTransaction.h"

namespace kit {
namespace {

// Plain linear blend: t = 0 gives from, t = 1 gives to, and t beyond that extrapolates, e.g.
// mix(10, 20, 1.2) = 22.
double mix(double from, double to, double t) { return from + (to - from) * t; }
Point mix(Point from, Point to, double t) { return {mix(from.x, to.x, t), mix(from.y, to.y, t)}; }
Rect mix(const Rect& from, const Rect& to, double t) {
  return {mix(from.origin, to.origin, t),
          Size{mix(from.size.width, to.size.width, t), mix(from.size.height, to.size.height, t)}};
}
// Clamping keeps an overshooting t inside the channel ranges: red 200 to 250 at t = 1.5 gives 275,
// stored as 255.
Color mix(const Color& from, const Color& to, double t) {
  auto clamp = [](double v, double hi) { return std::clamp(v, 0.0, hi); };
  return {clamp(mix(from.red, to.red, t), 255), clamp(mix(from.green, to.green, t), 255),
          clamp(mix(from.blue, to.blue, t), 255), clamp(mix(from.alpha, to.alpha, t), 1)};
}

// Scale, rotation and translation move separately, so a turning view keeps its size.
struct Decomposed {
  double scaleX, scaleY, angle, tx, ty;
};
// sx is the first column's length and sy the determinant over sx, so a mirrored transform gets a
// negative sy; a 90° turn scaled by 2 (a=0, b=2, c=-2, d=0) gives sx=2, sy=4/2=2, angle=π/2.
Decomposed decompose(const AffineTransform& m) {
  double sx = std::hypot(m.a, m.b);
  double sy = sx > 0 ? (m.a * m.d - m.b * m.c) / sx : std::hypot(m.c, m.d);
  return {sx, sy, std::atan2(m.b, m.a), m.tx, m.ty};
}
AffineTransform mix(const AffineTransform& from, const AffineTransform& to, double t) {
  Decomposed a = decompose(from), b = decompose(to);
  // remainder folds the turn into -π..π so the shorter way round is taken: from 170° to -170° is
  // -340°, folded to +20°.
  double angleDelta = std::remainder(b.angle - a.angle, 2 * M_PI);
  double sx = mix(a.scaleX, b.scaleX, t), sy = mix(a.scaleY, b.scaleY, t), angle = a.angle + angleDelta * t;
  double c = std::cos(angle), s = std::sin(angle);
  // Rebuilt as scale then rotation plus translation; the decomposition has no shear term, so none
  // appears in the result.
  return {sx * c, sx * s, -sy * s, sy * c, mix(a.tx, b.tx, t), mix(a.ty, b.ty, t)};
}

}  // namespace

void ViewAnimationState::record(AnimatedProperty property, const ViewPresentation& presented,
                                std::shared_ptr<AnimationTransaction> transaction) {
  auto it = std::find_if(tracks_.begin(), tracks_.end(), [&](const Track& t) { return t.property == property; });
  // The replaced transaction is no longer consulted by this state.
  if (it != tracks_.end()) {
    *it = Track{property, presented, std::move(transaction)};
  } else {
    tracks_.push_back(Track{property, presented, std::move(transaction)});
  }
}

ViewPresentation ViewAnimationState::present(const ViewPresentation& model, double time) const {
  ViewPresentation shown = model;
  for (const Track& track : tracks_) {
    // A finished track shows the model value and stays in tracks_ until prune.
    if (track.transaction->isFinished(time)) continue;
    double t = track.transaction->progress(time);
    switch (track.property) {
      case AnimatedProperty::center: shown.center = mix(track.from.center, model.center, t); break;
      case AnimatedProperty::bounds: shown.bounds = mix(track.from.bounds, model.bounds, t); break;
      case AnimatedProperty::transform: shown.transform = mix(track.from.transform, model.transform, t); break;
      case AnimatedProperty::alpha: shown.alpha = std::clamp(mix(track.from.alpha, model.alpha, t), 0.0, 1.0); break;
      case AnimatedProperty::backgroundColor:
        shown.backgroundColor = mix(track.from.backgroundColor, model.backgroundColor, t);
        break;
    }
  }
  return shown;
}

bool ViewAnimationState::isRunning(double time) const {
  return std::any_of(tracks_.begin(), tracks_.end(), [&](const Track& t) { return !t.transaction->isFinished(time); });
}

bool ViewAnimationState::prune(double time) {
  std::erase_if(tracks_, [&](const Track& t) { return t.transaction->isFinished(time); });
  return !tracks_.empty();
}

void ViewAnimationState::cancelAll() {
  // Each transaction is cancelled before its track is forgotten.
  for (Track& track : tracks_) track.transaction->cancel();
  tracks_.clear();
}

}  // namespace kit
