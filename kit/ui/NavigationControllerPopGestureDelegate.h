#pragma once

#include <memory>

#include "kit/ui/GestureRecognizer.h"

namespace kit {

class NavigationController;

// The interactive pop gesture's own delegate, until a screen sets another: the drag may begin
// only with a screen to go back to and no transition running.
class NavigationControllerPopGestureDelegate : public GestureRecognizerDelegate {
 public:
  explicit NavigationControllerPopGestureDelegate(std::weak_ptr<NavigationController> navigationController)
      : navigationController_(std::move(navigationController)) {}

  bool gestureRecognizerShouldBegin(GestureRecognizer& recognizer) override;

 private:
  std::weak_ptr<NavigationController> navigationController_;
};

}  // namespace kit
