#include "kit/ui/AnimationTransaction.h"

#include <cmath>

namespace kit {
namespace {

// The transaction of the animate() call running its changes now. The platform kept the same
// (its current animation transaction); changes run on the main thread only.
std::shared_ptr<AnimationTransaction>& currentSlot() {
  static std::shared_ptr<AnimationTransaction> slot;
  return slot;
}

unsigned curveOf(AnimationOptions options) { return (static_cast<unsigned>(options) >> 16) & 0xFu; }

}  // namespace

const std::shared_ptr<AnimationTransaction>& AnimationTransaction::current() { return currentSlot(); }

void AnimationTransaction::runChanges(const std::shared_ptr<AnimationTransaction>& transaction,
                                      const std::function<void()>& changes) {
  struct Restore {
    std::shared_ptr<AnimationTransaction> outer;
    ~Restore() { currentSlot() = std::move(outer); }
  } restore{currentSlot()};
  currentSlot() = transaction;
  if (changes) changes();
}

double AnimationTransaction::progress(double time) const {
  if (time <= timing_.start) return 0;
  if (timing_.duration <= 0 || isFinished(time)) return 1;
  return eased((time - timing_.start) / timing_.duration);
}

double AnimationTransaction::eased(double t) const {
  if (timing_.spring) {
    // A damped spring from 0 to 1 that has settled (to 0.1 %) by the end of the duration.
    double zeta = std::max(timing_.dampingRatio, 0.05);
    double omega = std::log(1000.0) / zeta;  // in units of the duration
    double v0 = timing_.initialVelocity * timing_.duration;
    if (zeta < 1) {
      double omegaD = omega * std::sqrt(1 - zeta * zeta);
      double envelope = std::exp(-zeta * omega * t);
      return 1 - envelope * (std::cos(omegaD * t) + (zeta * omega - v0) / omegaD * std::sin(omegaD * t));
    }
    return 1 - std::exp(-omega * t) * (1 + (omega - v0) * t);
  }
  // Polynomials close to the platform's Bézier curves.
  switch (curveOf(timing_.options)) {
    case 1: return t * t;                  // ease in
    case 2: return 1 - (1 - t) * (1 - t);  // ease out
    case 3: return t;                      // linear
    default: return t * t * (3 - 2 * t);   // ease in and out
  }
}

}  // namespace kit
