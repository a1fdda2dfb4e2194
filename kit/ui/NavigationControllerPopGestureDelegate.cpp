/*
 * Allows the pop drag only while its navigation controller still exists, holds two or more screens
 * and isn't transitioning.
 */
#include "kit/ui/NavigationControllerPopGestureDelegate.h"

#include "kit/ui/NavigationController.h"

namespace kit {

bool NavigationControllerPopGestureDelegate::gestureRecognizerShouldBegin(GestureRecognizer&) {
  auto navigation = navigationController_.lock();
  return navigation && navigation->viewControllers().size() > 1 && !navigation->isTransitioning();
}

}  // namespace kit
