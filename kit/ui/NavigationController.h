#pragma once

#include <memory>
#include <vector>

#include "kit/gfx/Geometry.h"
#include "kit/ui/NavigationBar.h"
#include "kit/ui/ScreenEdgePanGestureRecognizer.h"
#include "kit/ui/ViewController.h"

namespace kit {

class NavigationController;

// Every method has an empty default.
class NavigationControllerDelegate {
 public:
  virtual ~NavigationControllerDelegate() = default;
  // Before a screen comes to the top (also when the navigation controller itself appears).
  virtual void navigationControllerWillShowViewController(NavigationController& navigationController,
                                                          ViewController& viewController, bool animated);
  // Once it is on screen; not for a screen whose transition another one cut short.
  virtual void navigationControllerDidShowViewController(NavigationController& navigationController,
                                                         ViewController& viewController, bool animated);
};

// A stack of screens under a navigation bar. The stack changes at once; an animated change
// slides the views for transitionDuration seconds of the run loop's clock and makes the
// appearance calls of its end once the slide is over. A drag from the left edge of the screen
// pops interactively. While a screen above the root hides the bottom bar, the tab bar hides.
class NavigationController : public ViewController {
 public:
  NavigationController();
  ~NavigationController() override;
  // A stack with `root` at its bottom, made through setViewControllers (subclasses that give
  // every pushed screen something push the root themselves after make_shared).
  static std::shared_ptr<NavigationController> withRootViewController(std::shared_ptr<ViewController> root);

  const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return childViewControllers(); }
  virtual void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool animated);
  std::shared_ptr<ViewController> topViewController() const;
  // The top screen, or what it presents.
  std::shared_ptr<ViewController> visibleViewController() const;

  // Pushing a controller that is already on the stack is a programming error.
  virtual void pushViewController(std::shared_ptr<ViewController> controller, bool animated);
  // Answer what left the stack; nothing when only the root is there.
  virtual std::shared_ptr<ViewController> popViewController(bool animated);
  virtual std::vector<std::shared_ptr<ViewController>> popToRootViewController(bool animated);
  // Nothing when `controller` is not on the stack.
  virtual std::vector<std::shared_ptr<ViewController>> popToViewController(
      const std::shared_ptr<ViewController>& controller, bool animated);

  const std::shared_ptr<NavigationBar>& navigationBar() const { return navigationBar_; }
  bool isNavigationBarHidden() const { return navigationBarHidden_; }
  void setNavigationBarHidden(bool hidden, bool animated);
  // How long the bar takes to slide in or out.
  static constexpr double hideShowBarDuration = 0.2;

  // The left-edge drag that pops. By default it begins only with two or more screens on the
  // stack and no transition running; a delegate set on it decides instead.
  const std::shared_ptr<ScreenEdgePanGestureRecognizer>& interactivePopGestureRecognizer() const { return popGesture_; }

  std::shared_ptr<NavigationControllerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<NavigationControllerDelegate> delegate) { delegate_ = std::move(delegate); }

  // Whether a screen above the root asks to hide the bottom bar.
  bool hidesBottomBar() const;
  bool isTransitioning() const { return transition_.isRunning(); }

  void loadView() final;

 protected:
  std::vector<std::shared_ptr<ViewController>> childViewControllersForAppearance() const override;
  void willBeginAppearanceTransition(bool appearing, bool animated) override;
  void didEndAppearanceTransition(bool appeared, bool animated) override;

 private:
  struct StackChange;
  struct InteractivePop;

  void replaceStack(std::vector<std::shared_ptr<ViewController>> stack, bool animated);
  void completeStackChange(const StackChange& change, bool interrupted);
  void stackDidChange();
  void installTopView();
  void layoutContent();
  Rect contentFrame();
  void handlePopGesture(GestureRecognizer& recognizer);
  void beginInteractivePop();
  void updateInteractivePop(double translation);
  void settleInteractivePop(bool complete);

  std::shared_ptr<NavigationBar> navigationBar_;
  std::shared_ptr<ScreenEdgePanGestureRecognizer> popGesture_;
  std::shared_ptr<GestureRecognizerDelegate> defaultPopGestureDelegate_;
  std::weak_ptr<NavigationControllerDelegate> delegate_;
  ViewControllerTransition transition_;
  std::unique_ptr<InteractivePop> interactivePop_;
  bool navigationBarHidden_ = false;
};

}  // namespace kit
