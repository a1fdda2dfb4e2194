/*
 * Keeps its children as a stack and shows the top one under a NavigationBar whose items mirror
 * that stack. Set, push, pop and pop-to all go through `replaceStack`, which ends any running
 * transition and updates the children and the bar at once. When the controller is on screen, it
 * inserts the incoming view, pairs the begin-appearance calls and slides the views.
 * `completeStackChange` then removes the outgoing view, ends the appearance calls, tells the
 * delegate and releases removed children. A left-edge pan drives an interactive pop that shortens
 * the stack at its start and either completes or restores it on release. `transition_` is shared
 * by all of these, and each new change finishes it first.
 */
#include "kit/ui/NavigationController.h"

#include <algorithm>
#include <stdexcept>

#include "kit/foundation/Device.h"
#include "kit/ui/Animation.h"
#include "kit/ui/NavigationBar.h"
#include "kit/ui/NavigationControllerPopGestureDelegate.h"
#include "kit/ui/NavigationItem.h"
#include "kit/ui/ScreenEdgePanGestureRecognizer.h"
#include "kit/ui/TabBarController.h"
#include "kit/ui/ViewControllerContainerView.h"

namespace kit {
namespace {

// How far the screen underneath sits to the left while another covers it.
constexpr double parallax = 0.3;
// A drag released faster than this (points per second) finishes the pop whatever its distance;
// one thrown back this fast cancels it.
constexpr double flingVelocity = 500;

bool contains(const std::vector<std::shared_ptr<ViewController>>& stack, const std::shared_ptr<ViewController>& c) {
  // Compares by pointer identity, not by value.
  return std::find(stack.begin(), stack.end(), c) != stack.end();
}

}  // namespace

// The delegate's defaults do nothing, so a delegate overrides only the calls it cares about.
void NavigationControllerDelegate::navigationControllerWillShowViewController(NavigationController&, ViewController&,
                                                                              bool) {}
void NavigationControllerDelegate::navigationControllerDidShowViewController(NavigationController&, ViewController&,
                                                                             bool) {}

// One change of the top screen: who leaves, who comes, who is no longer on the stack.
struct NavigationController::StackChange {
  // Null on the first fill of an empty stack.
  std::shared_ptr<ViewController> from;
  // Null when the stack is emptied.
  std::shared_ptr<ViewController> to;
  // Children of the old stack that are absent from the new one; they are released only once the
  // change completes.
  std::vector<std::shared_ptr<ViewController>> removed;
  bool animated = false;
};

struct NavigationController::InteractivePop {
  StackChange change;
  // The fraction of the view's width dragged so far, clamped to 0 through 1.
  double progress = 0;
};

NavigationController::NavigationController()
    : navigationBar_(std::make_shared<NavigationBar>()),
      popGesture_(std::make_shared<ScreenEdgePanGestureRecognizer>()) {
  // Only a drag from the left edge can start a pop.
  popGesture_->setEdges(RectEdge::left);
}

NavigationController::~NavigationController() = default;

std::shared_ptr<NavigationController> NavigationController::withRootViewController(
    std::shared_ptr<ViewController> root) {
  auto navigation = std::make_shared<NavigationController>();
  // A null root leaves the stack empty instead of inserting null.
  if (root) navigation->setViewControllers({std::move(root)}, false);
  return navigation;
}

void NavigationController::loadView() {
  auto container =
      std::make_shared<ViewControllerContainerView>(Rect{0, 0, Device::screenWidth(), Device::screenHeight()});
  std::weak_ptr<ViewController> weakBase = weak_from_this();
  // Every callback below reaches the controller through this weak lookup, so none of them keeps
  // the controller alive.
  auto weakSelf = [weakBase] { return std::static_pointer_cast<NavigationController>(weakBase.lock()); };
  container->setLayoutAction([weakSelf] {
    if (auto self = weakSelf()) self->layoutContent();
  });
  // The bar goes in first; screen views are then inserted below it.
  container->addSubview(navigationBar_);
  container->addGestureRecognizer(popGesture_);
  setView(container);

  navigationBar_->setBackAction([weakSelf] {
    if (auto self = weakSelf()) self->popViewController(true);
  });
  popGesture_->addTarget(
      [weakSelf](GestureRecognizer& recognizer) {
        if (auto self = weakSelf()) self->handlePopGesture(recognizer);
      },
      this);
  // A default delegate is made only when none is set. It is kept in a member so it lives as long
  // as the controller.
  if (!popGesture_->delegate()) {
    defaultPopGestureDelegate_ = std::make_shared<NavigationControllerPopGestureDelegate>(weakSelf());
    popGesture_->setDelegate(defaultPopGestureDelegate_);
  }
  // Sets the bar and content frames for the freshly made container.
  layoutContent();
}

// MARK: the stack

std::shared_ptr<ViewController> NavigationController::topViewController() const {
  const auto& stack = viewControllers();
  return stack.empty() ? nullptr : stack.back();
}

std::shared_ptr<ViewController> NavigationController::visibleViewController() const {
  auto top = topViewController();
  if (!top) return nullptr;
  auto presented = top->presentedViewController();
  // A controller presented by the top one counts as visible in its place.
  return presented ? presented : top;
}

bool NavigationController::hidesBottomBar() const {
  const auto& stack = viewControllers();
  // The root is skipped. [root(flag), B] does not hide the bar, while [root, B(flag), C] does.
  return std::any_of(stack.begin() + (stack.empty() ? 0 : 1), stack.end(),
                     [](const auto& c) { return c->hidesBottomBarWhenPushed(); });
}

void NavigationController::setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool animated) {
  // Null entries are dropped before the stack is replaced.
  std::erase(controllers, nullptr);
  replaceStack(std::move(controllers), animated);
}

void NavigationController::pushViewController(std::shared_ptr<ViewController> controller, bool animated) {
  if (!controller) return;
  // Pushing a controller that is already on the stack throws a logic_error and leaves the stack
  // untouched.
  if (contains(viewControllers(), controller)) {
    throw std::logic_error("NavigationController: the pushed controller is already on the stack");
  }
  auto stack = viewControllers();
  stack.push_back(std::move(controller));
  replaceStack(std::move(stack), animated);
}

std::shared_ptr<ViewController> NavigationController::popViewController(bool animated) {
  auto stack = viewControllers();
  // The root is never popped: with fewer than two controllers, nothing changes and null is
  // returned.
  if (stack.size() < 2) return nullptr;
  auto popped = stack.back();
  stack.pop_back();
  replaceStack(std::move(stack), animated);
  return popped;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToRootViewController(bool animated) {
  const auto& stack = viewControllers();
  // With fewer than two controllers nothing can be popped, so an empty list is returned.
  if (stack.size() < 2) return {};
  return popToViewController(stack.front(), animated);
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToViewController(
    const std::shared_ptr<ViewController>& controller, bool animated) {
  auto stack = viewControllers();
  auto it = std::find(stack.begin(), stack.end(), controller);
  // A controller not on the stack, or already on top, changes nothing and returns an empty list.
  if (it == stack.end() || it + 1 == stack.end()) return {};
  // Returned bottom first, in stack order.
  std::vector<std::shared_ptr<ViewController>> popped(it + 1, stack.end());
  stack.erase(it + 1, stack.end());
  replaceStack(std::move(stack), animated);
  return popped;
}

void NavigationController::replaceStack(std::vector<std::shared_ptr<ViewController>> stack, bool animated) {
  // Any running transition ends first, so its completion runs before the old stack is read here.
  transition_.finish();
  // Keeps the controller alive through the callbacks below, even if one of them drops the last
  // outside reference.
  auto keepAlive = weak_from_this().lock();
  auto old = viewControllers();
  StackChange change;
  change.from = old.empty() ? nullptr : old.back();
  change.to = stack.empty() ? nullptr : stack.back();
  change.animated = animated;
  for (const auto& c : old) {
    // Anything left out of the new stack is collected for release once the change is complete.
    if (!contains(stack, c)) change.removed.push_back(c);
  }
  for (const auto& c : stack) adoptChild(c);
  mutableChildViewControllers() = std::move(stack);
  // The bar and the tab bar follow the new stack right away, before any animation.
  stackDidChange();

  bool visible = isViewLoaded() && isAppearingOrAppeared();
  // Off screen, or with the same top, there is no slide and no appearance call.
  if (!visible || change.from == change.to) {
    // Off screen the views wait for the next appearance; only the top one is ever installed.
    if (change.from != change.to && change.from && change.from->isViewLoaded()) {
      auto fromView = change.from->view();
      // The old top's view is removed only if it sits in this container.
      if (fromView->superview() == view()) fromView->removeFromSuperview();
    }
    // On screen with an unchanged top, this re-installs the top view and clears any stray views.
    if (visible) installTopView();
    // Released at once, since no completion will run to release them.
    for (const auto& c : change.removed) releaseChild(*c);
    return;
  }

  const auto container = view();
  // Forward means the new top was not on the old stack. Replacing [A, B] with [A, C] is forward;
  // popping back to A is not.
  const bool forward = change.to && !contains(old, change.to);
  const auto fromView = change.from ? change.from->view() : nullptr;
  // Loaded before the appearance calls, as the platform does.
  const auto toView = change.to ? change.to->view() : nullptr;
  if (toView) {
    toView->setFrame(contentFrame());
    // Going forward, the incoming view sits just under the bar, above the old one. Going back, it
    // sits under the leaving view, which slides off over it.
    container->insertSubviewBelow(toView, forward || !fromView ? navigationBar_.get() : fromView.get());
  }
  // The disappearing call goes out before the appearing one, then the delegate hears `willShow`.
  if (change.from) change.from->beginAppearanceTransition(false, animated);
  if (change.to) {
    change.to->beginAppearanceTransition(true, animated);
    if (auto d = delegate()) d->navigationControllerWillShowViewController(*this, *change.to, animated);
  }

  // Without an animation or without both views, `run` is asked not to animate, and the completion
  // below still runs.
  const bool slide = animated && fromView && toView;
  const double width = container->bounds().width();
  // Going forward, the incoming view starts a full width to the right. Going back, it starts at
  // −0.3 × width: −96 on a 320-point screen.
  if (slide) toView->setTransform(AffineTransform::translation(forward ? width : -width * parallax, 0));
  std::weak_ptr<ViewController> weakBase = weak_from_this();
  transition_.run(
      slide, transitionDuration,
      [&] {
        if (!slide) return;
        toView->setTransform(AffineTransform::identity());
        // The leaving view moves the other way: 96 points left under a forward slide, or fully off
        // to the right when going back.
        fromView->setTransform(AffineTransform::translation(forward ? -width * parallax : width, 0));
      },
      [weakBase, change](bool interrupted) {
        if (auto self = std::static_pointer_cast<NavigationController>(weakBase.lock())) {
          self->completeStackChange(change, interrupted);
        }
      });
}

void NavigationController::completeStackChange(const StackChange& change, bool interrupted) {
  auto container = view();
  // The outgoing view is taken out only if its controller is not the top again, which a later
  // change may have put back.
  if (change.from && change.from != topViewController()) {
    auto fromView = change.from->view();
    if (fromView->superview() == container) fromView->removeFromSuperview();
    // Transforms are reset so the view starts from identity when it is shown again.
    fromView->setTransform(AffineTransform::identity());
  }
  if (change.to) change.to->view()->setTransform(AffineTransform::identity());
  // These end calls pair with the begin calls made when the change started.
  if (change.from) change.from->endAppearanceTransition();
  if (change.to) change.to->endAppearanceTransition();
  // A screen another transition has already replaced was never really shown.
  if (change.to && !interrupted) {
    if (auto d = delegate()) d->navigationControllerDidShowViewController(*this, *change.to, change.animated);
  }
  // Removed children are released only after their end-appearance calls.
  for (const auto& c : change.removed) releaseChild(*c);
}

void NavigationController::stackDidChange() {
  std::vector<std::shared_ptr<NavigationItem>> items;
  // The bar's items mirror the stack, bottom first.
  for (const auto& c : viewControllers()) items.push_back(c->navigationItem());
  navigationBar_->setItems(std::move(items));
  // The tab bar is re-checked because `hidesBottomBar` depends on the whole stack.
  if (auto tabs = tabBarController()) tabs->updateTabBarVisibility();
}

// MARK: appearance

std::vector<std::shared_ptr<ViewController>> NavigationController::childViewControllersForAppearance() const {
  auto top = topViewController();
  // Only the top controller is sent forwarded appearance calls.
  if (!top) return {};
  return {top};
}

void NavigationController::willBeginAppearanceTransition(bool appearing, bool animated) {
  // A slide in progress ends first, so the screens' calls pair up.
  transition_.finish();
  // A disappearing controller needs nothing beyond finishing the slide.
  if (!appearing) return;
  // The top view is put in place before the appearing calls go out.
  installTopView();
  if (auto top = topViewController()) {
    if (auto d = delegate()) d->navigationControllerWillShowViewController(*this, *top, animated);
  }
}

void NavigationController::didEndAppearanceTransition(bool appeared, bool animated) {
  auto top = topViewController();
  // The delegate hears `didShow` only after an appearance, and only when a top controller exists.
  if (!appeared || !top) return;
  if (auto d = delegate()) d->navigationControllerDidShowViewController(*this, *top, animated);
}

// MARK: layout

void NavigationController::installTopView() {
  auto top = topViewController();
  if (!top) return;
  auto container = view();
  auto topView = top->view();
  // Iterates over a copy, because removing a view changes the container's subview list.
  for (const auto& subview : std::vector(container->subviews())) {
    // Everything except the top view and the bar goes, including views left behind by ended
    // transitions.
    if (subview != topView && subview != navigationBar_) subview->removeFromSuperview();
  }
  topView->setTransform(AffineTransform::identity());
  topView->setFrame(contentFrame());
  if (topView->superview() != container) container->insertSubviewBelow(topView, navigationBar_.get());
}

Rect NavigationController::contentFrame() {
  Rect bounds = view()->bounds();
  // Only a visible opaque bar pushes the content down. On a 568-point screen the frame becomes {0,
  // 64, w, 504}; otherwise it fills the bounds.
  bool barCovers = !navigationBarHidden_ && !navigationBar_->isTranslucent();
  double top = barCovers ? NavigationBar::height : 0;
  return {0, top, bounds.width(), bounds.height() - top};
}

void NavigationController::layoutContent() {
  auto container = view();
  double width = container->bounds().width();
  // A hidden bar moves to y = −64, so animating this layout slides it out or in.
  navigationBar_->setFrame({0, navigationBarHidden_ ? -NavigationBar::height : 0, width, NavigationBar::height});
  Rect content = contentFrame();
  for (const auto& subview : container->subviews()) {
    // Every screen view in the container shares the content frame; slides move them only through
    // transforms.
    if (subview != navigationBar_) subview->setFrame(content);
  }
}

void NavigationController::setNavigationBarHidden(bool hidden, bool animated) {
  if (hidden == navigationBarHidden_) return;
  navigationBarHidden_ = hidden;
  // Unhidden before the animation, so the bar is seen sliding in.
  if (!hidden) navigationBar_->setHidden(false);
  if (!isViewLoaded() || !animated) {
    if (isViewLoaded()) layoutContent();
    // Without a loaded view or an animation, the frames and the hidden state change at once.
    navigationBar_->setHidden(hidden);
    return;
  }
  std::weak_ptr<ViewController> weakBase = weak_from_this();
  animate(
      hideShowBarDuration, [&] { layoutContent(); },
      [weakBase](bool) {
        auto self = std::static_pointer_cast<NavigationController>(weakBase.lock());
        // Hidden only if it is still meant to be hidden, so showing it again mid-animation is not
        // undone.
        if (self && self->navigationBarHidden_) self->navigationBar_->setHidden(true);
      });
}

// MARK: interactive pop

void NavigationController::handlePopGesture(GestureRecognizer& recognizer) {
  auto& pan = static_cast<ScreenEdgePanGestureRecognizer&>(recognizer);
  switch (recognizer.state()) {
    case GestureRecognizerState::began:
      beginInteractivePop();
      // The first movement is applied as soon as the drag begins.
      updateInteractivePop(pan.translationInView(nullptr).x);
      break;
    case GestureRecognizerState::changed: updateInteractivePop(pan.translationInView(nullptr).x); break;
    case GestureRecognizerState::ended: {
      if (!interactivePop_) break;
      double velocity = pan.velocityInView(nullptr).x;
      // A fling right faster than 500 completes the pop. Otherwise it needs progress above 0.5 and
      // no fling left: progress 0.6 at −600 cancels, while progress 0.2 at 700 completes.
      bool complete = velocity > flingVelocity || (interactivePop_->progress > 0.5 && velocity > -flingVelocity);
      settleInteractivePop(complete);
      break;
    }
    case GestureRecognizerState::cancelled:
    // A cancelled or failed gesture rolls the pop back.
    case GestureRecognizerState::failed: settleInteractivePop(false); break;
    case GestureRecognizerState::possible: break;
  }
}

void NavigationController::beginInteractivePop() {
  // A delegate may let the drag begin on the root: there is nothing to pop then.
  if (viewControllers().size() < 2 || !isViewLoaded() || !isAppearingOrAppeared() || interactivePop_) return;
  transition_.finish();
  auto keepAlive = weak_from_this().lock();
  auto stack = viewControllers();
  auto pop = std::make_unique<InteractivePop>();
  pop->change.from = stack.back();
  pop->change.removed = {stack.back()};
  pop->change.animated = true;
  stack.pop_back();
  pop->change.to = stack.back();
  // The stack is shortened at the start, so the bar already shows the item below while the finger
  // moves.
  mutableChildViewControllers() = std::move(stack);
  stackDidChange();

  auto fromView = pop->change.from->view();
  auto toView = pop->change.to->view();
  toView->setFrame(contentFrame());
  // The incoming view sits under the leaving one, which the finger drags off.
  view()->insertSubviewBelow(toView, fromView.get());
  pop->change.from->beginAppearanceTransition(false, true);
  pop->change.to->beginAppearanceTransition(true, true);
  if (auto d = delegate()) d->navigationControllerWillShowViewController(*this, *pop->change.to, true);

  interactivePop_ = std::move(pop);
  // Anything that changes the stack meanwhile finishes the pop first.
  std::weak_ptr<ViewController> weakBase = weak_from_this();
  // If something finishes the held transition before release, the pop is completed as interrupted,
  // so the delegate gets no `didShow`.
  transition_.hold([weakBase](bool) {
    auto self = std::static_pointer_cast<NavigationController>(weakBase.lock());
    if (!self || !self->interactivePop_) return;
    auto pop = std::move(self->interactivePop_);
    self->completeStackChange(pop->change, true);
  });
}

void NavigationController::updateInteractivePop(double translation) {
  if (!interactivePop_) return;
  double width = view()->bounds().width();
  // 160 points dragged on a 320-point screen gives progress 0.5. That puts the leaving view at
  // +160 and the incoming one at −48. A zero width gives 0.
  double progress = width > 0 ? std::clamp(translation / width, 0.0, 1.0) : 0;
  interactivePop_->progress = progress;
  interactivePop_->change.from->view()->setTransform(AffineTransform::translation(width * progress, 0));
  interactivePop_->change.to->view()->setTransform(AffineTransform::translation(-width * parallax * (1 - progress), 0));
}

void NavigationController::settleInteractivePop(bool complete) {
  if (!interactivePop_) return;
  // Taken out before anything else, so the held-transition callback finds no pop and does nothing.
  auto pop = std::move(interactivePop_);
  transition_.releaseHold();
  auto keepAlive = weak_from_this().lock();
  const auto& change = pop->change;
  if (!complete) {
    // Back as it was: the popped screen returns to the top and the calls turn round.
    mutableChildViewControllers().push_back(change.from);
    adoptChild(change.from);
    stackDidChange();
    // The begin calls are reversed, so each screen's pending transition now heads the other way.
    change.to->beginAppearanceTransition(false, true);
    change.from->beginAppearanceTransition(true, true);
  }
  double width = view()->bounds().width();
  // Only what is left is animated. At progress 0.7, completing takes 0.3 of the duration and
  // cancelling takes 0.7.
  double remaining = complete ? 1 - pop->progress : pop->progress;
  auto fromView = change.from->view();
  auto toView = change.to->view();
  std::weak_ptr<ViewController> weakBase = weak_from_this();
  transition_.run(
      remaining > 0, transitionDuration * remaining,
      [&] {
        fromView->setTransform(complete ? AffineTransform::translation(width, 0) : AffineTransform::identity());
        toView->setTransform(complete ? AffineTransform::identity()
                                      : AffineTransform::translation(-width * parallax, 0));
      },
      [weakBase, change = pop->change, complete](bool interrupted) {
        auto self = std::static_pointer_cast<NavigationController>(weakBase.lock());
        if (!self) return;
        if (complete) {
          self->completeStackChange(change, interrupted);
          return;
        }
        // The screen that was to be shown leaves again.
        self->completeStackChange(StackChange{change.to, change.from, {}, true}, true);
      });
}

}  // namespace kit
