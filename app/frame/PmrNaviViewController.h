#pragma once

#include <memory>

#include "kit/gfx/Geometry.h"
#include "kit/ui/GestureRecognizer.h"
#include "kit/ui/NavigationController.h"

namespace kit {
class Button;
}  // namespace kit

// The navigation controller of each tab, and the only kind the application makes. Every screen
// it pushes gets the same back button; the bar shows no hairline; the swipe from the left edge
// goes back from the second screen on but never while a push runs; and popping the top screen
// always animates. It is its own delegate and the delegate of its swipe-back gesture.
class PmrNaviViewController : public kit::NavigationController,
                              public kit::NavigationControllerDelegate,
                              public kit::GestureRecognizerDelegate {
 public:
  static constexpr const char* backImageName = "pmr_back";
  static constexpr kit::Size backButtonSize{40, 30};
  // Keeps the arrow at the button's left edge.
  static constexpr kit::EdgeInsets backImageInsets{0, 0, 0, 30};

  // The root goes through pushViewController like every other screen, so it gets a back button
  // too: whoever makes a tab clears the root's left bar button item.
  static std::shared_ptr<PmrNaviViewController> withRootViewController(std::shared_ptr<kit::ViewController> root);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  kit::StatusBarStyle preferredStatusBarStyle() const override;

  // Hides the one-pixel line under the bar.
  void hideBottomLine();

  // Gives the screen the back button and turns the swipe-back off until the screen is shown.
  void pushViewController(std::shared_ptr<kit::ViewController> controller, bool animated) override;
  // Always animated, whatever `animated` says.
  std::shared_ptr<kit::ViewController> popViewController(bool animated) override;
  // The back button's action: pops the top screen, animated.
  void pop();

  void navigationControllerDidShowViewController(kit::NavigationController& navigationController,
                                                 kit::ViewController& viewController, bool animated) override;

  // The swipe-back gesture's delegate.
  bool gestureRecognizerShouldBegin(kit::GestureRecognizer& recognizer) override;
  bool gestureRecognizerShouldRecognizeSimultaneouslyWithGestureRecognizer(kit::GestureRecognizer& recognizer,
                                                                           kit::GestureRecognizer& other) override;
  // Screen-edge pans of the pushed screens wait for the swipe-back to fail.
  bool gestureRecognizerShouldBeRequiredToFailByGestureRecognizer(kit::GestureRecognizer& recognizer,
                                                                  kit::GestureRecognizer& other) override;

 private:
  std::shared_ptr<PmrNaviViewController> self();
  std::shared_ptr<kit::Button> makeBackButton();
};
