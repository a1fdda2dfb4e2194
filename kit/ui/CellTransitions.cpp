/*
 * Each animation sets its start state with animation suppressed and then animates to the end state
 * over duration.
 */
#include "kit/ui/CellTransitions.h"

#include "kit/ui/Animation.h"
#include "kit/ui/AnimationTransaction.h"
#include "kit/ui/View.h"

namespace kit::cellTransitions {

void withoutAnimation(const std::function<void()>& changes) { AnimationTransaction::runChanges(nullptr, changes); }

void appear(View& view, double slide) {
  Rect target = view.frame();
  withoutAnimation([&] {
    view.setAlpha(0);
    view.setFrame(target.offsetBy(slide, 0));
  });
  animate(duration, [&] {
    view.setAlpha(1);
    view.setFrame(target);
  });
}

void disappear(View& view, double slide, std::function<void()> done) {
  // While it fades out, the view takes no touches.
  view.setUserInteractionEnabled(false);
  animate(
      duration,
      [&] {
        view.setAlpha(0);
        view.setFrame(view.frame().offsetBy(slide, 0));
      },
      [done = std::move(done)](bool) { done(); });
}

void move(View& view, Rect from) {
  Rect target = view.frame();
  if (target == from) return;
  withoutAnimation([&] { view.setFrame(from); });
  animate(duration, [&] { view.setFrame(target); });
}

}  // namespace kit::cellTransitions
