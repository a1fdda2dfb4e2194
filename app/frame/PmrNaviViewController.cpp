/*
 * A navigation controller that gives every pushed screen a custom back button, which always pops
 * with animation. It hides the thin line under the bar each time it appears. It also acts as its
 * own navigation delegate and as the swipe-back gesture's delegate: the swipe is turned off while
 * a push slides in, turned on again once the new screen is shown, and can only begin when there is
 * a screen below to return to.
 */
#include "app/frame/PmrNaviViewController.h"

#include "kit/foundation/WeakSelf.h"
#include "kit/gfx/Image.h"
#include "kit/ui/BarButtonItem.h"
#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/NavigationBar.h"
#include "kit/ui/NavigationItem.h"
#include "kit/ui/ScreenEdgePanGestureRecognizer.h"

std::shared_ptr<PmrNaviViewController> PmrNaviViewController::withRootViewController(
    std::shared_ptr<kit::ViewController> root) {
  auto navigation = std::make_shared<PmrNaviViewController>();
  // A null root leaves the stack empty.
  if (root) navigation->pushViewController(std::move(root), false);
  return navigation;
}

std::shared_ptr<PmrNaviViewController> PmrNaviViewController::self() { return kit::sharedSelf(this); }

void PmrNaviViewController::viewDidLoad() {
  kit::NavigationController::viewDidLoad();
  navigationBar()->setTintColor(kit::Color::whiteColor());
  if (const auto& swipeBack = interactivePopGestureRecognizer()) {
    swipeBack->setDelegate(self());
    // Both delegates are set only when the gesture exists; the did-show callback that turns the
    // swipe back on depends on this.
    setDelegate(self());
  }
}

void PmrNaviViewController::viewWillAppear(bool animated) {
  kit::NavigationController::viewWillAppear(animated);
  hideBottomLine();
}

kit::StatusBarStyle PmrNaviViewController::preferredStatusBarStyle() const { return kit::StatusBarStyle::lightContent; }

void PmrNaviViewController::hideBottomLine() {
  // The line is the image view inside the bar's background view.
  for (const auto& subview : navigationBar()->subviews()) {
    for (const auto& inner : subview->subviews()) {
      // Every image view two levels down is hidden, not only the first one found.
      if (dynamic_cast<kit::ImageView*>(inner.get())) inner->setHidden(true);
    }
  }
}

// MARK: the stack

std::shared_ptr<kit::Button> PmrNaviViewController::makeBackButton() {
  auto button = std::make_shared<kit::Button>(kit::Rect({0, 0}, backButtonSize));
  button->setImage(kit::Image::named(backImageName));
  button->setImageEdgeInsets(backImageInsets);
  // The button pops through this controller, so it always animates.
  button->addTarget(self(), &PmrNaviViewController::pop, kit::ControlEvent::touchUpInside);
  return button;
}

void PmrNaviViewController::pushViewController(std::shared_ptr<kit::ViewController> controller, bool animated) {
  if (!controller) return;
  controller->navigationItem()->setLeftBarButtonItem(kit::BarButtonItem::withCustomView(makeBackButton()));
  // A swipe while the push slides would pop a screen that is not shown yet.
  interactivePopGestureRecognizer()->setEnabled(false);
  kit::NavigationController::pushViewController(std::move(controller), animated);
}

std::shared_ptr<kit::ViewController> PmrNaviViewController::popViewController(bool) {
  // The animated flag passed in is ignored.
  return kit::NavigationController::popViewController(true);
}

void PmrNaviViewController::pop() { popViewController(true); }

void PmrNaviViewController::navigationControllerDidShowViewController(kit::NavigationController&, kit::ViewController&,
                                                                      bool) {
  // Runs after every show, so a swipe disabled by a push comes back once that push has finished.
  interactivePopGestureRecognizer()->setEnabled(true);
}

// MARK: swipe-back

bool PmrNaviViewController::gestureRecognizerShouldBegin(kit::GestureRecognizer&) {
  // With only the root on the stack there is nothing to pop, so the swipe does not begin.
  return viewControllers().size() > 1;
}

bool PmrNaviViewController::gestureRecognizerShouldRecognizeSimultaneouslyWithGestureRecognizer(
    kit::GestureRecognizer&, kit::GestureRecognizer&) {
  // The swipe can run at the same time as the screen's own gestures.
  return true;
}

bool PmrNaviViewController::gestureRecognizerShouldBeRequiredToFailByGestureRecognizer(kit::GestureRecognizer&,
                                                                                       kit::GestureRecognizer& other) {
  // A screen-edge pan waits for the swipe-back to fail before it begins; every other recognizer
  // proceeds without waiting.
  return dynamic_cast<kit::ScreenEdgePanGestureRecognizer*>(&other) != nullptr;
}
