#include "kit/ui/ViewControllerTransition.h"

#include "kit/ui/Animation.h"

namespace kit {

void ViewControllerTransition::run(bool animated, double duration, const std::function<void()>& changes,
                                   Completion completion) {
  finish();
  auto pending = std::make_shared<Completion>(std::move(completion));
  pending_ = pending;
  if (!animated) {
    if (changes) changes();
    complete(pending, false);
    return;
  }
  // The animation knows the completion weakly: once finished early (or with its owner gone)
  // the end of the slide does nothing.
  std::weak_ptr<Completion> weak = pending;
  animate(
      duration, changes ? changes : [] {},
      [this, weak](bool) {
        if (auto which = weak.lock()) complete(which, false);
      });
}

void ViewControllerTransition::hold(Completion finishNow) {
  finish();
  pending_ = std::make_shared<Completion>(std::move(finishNow));
}

void ViewControllerTransition::releaseHold() { pending_.reset(); }

void ViewControllerTransition::finish() {
  if (auto pending = pending_) complete(pending, true);
}

void ViewControllerTransition::complete(const std::shared_ptr<Completion>& which, bool interrupted) {
  if (pending_ != which) return;
  // Cleared first: the completion may start the next transition.
  auto keep = std::move(pending_);
  pending_.reset();
  if (*keep) (*keep)(interrupted);
}

}  // namespace kit
