/*
 * Implements a screen controller's lazy view, bar items, containment tree, appearance state
 * machine and modal presentation. Containers own children through children_ while each child
 * points back weakly through parent_; a presenter owns what it presents through presented_,
 * forming a chain whose links know their presenter weakly. Appearance moves through disappeared,
 * appearing, appeared and disappearing by paired begin and end calls that are forwarded to
 * childViewControllersForAppearance. Presentation and dismissal go through the outermost
 * container, which calls finish on its modalTransition_ before starting another; the transition's
 * completion ends the appearance transitions and, on dismissal, removes the presented views.
 */
#include "kit/ui/ViewController.h"

#include <algorithm>

#include "kit/foundation/Device.h"
#include "kit/foundation/Log.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/NavigationItem.h"
#include "kit/ui/TabBarController.h"
#include "kit/ui/TabBarItem.h"
#include "kit/ui/View.h"
#include "kit/ui/Window.h"

namespace kit {

ViewController::ViewController() {
  // Removed in the destructor, so the raw pointer never outlives the controller.
  NotificationCenter::defaultCenter().addObserver(this, ApplicationDidReceiveMemoryWarningNotification,
                                                  [this](const Notification&) { didReceiveMemoryWarning(); });
}

ViewController::~ViewController() {
  NotificationCenter::defaultCenter().removeObserver(this);
  // Screens presented from here leave the window with their presenter.
  for (auto presented = std::move(presented_); presented; presented = presented->presented_) {
    if (presented->view_) presented->view_->removeFromSuperview();
  }
  if (view_) view_->setViewController({});
}

// MARK: view

std::shared_ptr<View> ViewController::view() {
  // If an overridden loadView sets no view, the base one makes the default, so viewDidLoad runs
  // once and always finds a view.
  if (!view_) {
    loadView();
    if (!view_) ViewController::loadView();
    viewDidLoad();
  }
  return view_;
}

void ViewController::loadView() {
  setView(std::make_shared<View>(Rect{0, 0, Device::screenWidth(), Device::screenHeight()}));
}

void ViewController::setView(std::shared_ptr<View> view) {
  // Returning on the same view keeps its controller link; the old view's link is cleared so it
  // stops naming this controller. weak_from_this is empty when this controller is not held by a
  // shared_ptr.
  if (view == view_) return;
  if (view_) view_->setViewController({});
  view_ = std::move(view);
  if (view_) view_->setViewController(weak_from_this());
}

// nullptr when the view is not loaded or its superview is not held by a shared_ptr.
Responder* ViewController::nextResponder() const {
  auto superview = view_ ? view_->superview() : nullptr;
  return superview.get();
}

// MARK: bar items

void ViewController::setTitle(std::string title) {
  title_ = std::move(title);
  // navigationItem() makes the item on demand, so a title always reaches it; the tab bar item is
  // titled only if it already exists.
  navigationItem()->setTitle(title_);
  if (tabBarItem_) tabBarItem_->setTitle(title_);
}

const std::shared_ptr<NavigationItem>& ViewController::navigationItem() {
  // Made with the current title, so a title set before first access is kept.
  if (!navigationItem_) navigationItem_ = std::make_shared<NavigationItem>(title_);
  return navigationItem_;
}

const std::shared_ptr<TabBarItem>& ViewController::tabBarItem() {
  if (!tabBarItem_) tabBarItem_ = std::make_shared<TabBarItem>(title_, nullptr);
  return tabBarItem_;
}

void ViewController::setTabBarItem(std::shared_ptr<TabBarItem> item) {
  tabBarItem_ = std::move(item);
  if (auto tabs = std::dynamic_pointer_cast<TabBarController>(parentViewController())) tabs->refreshTabBarItems();
}

// MARK: containment

void ViewController::addChildViewController(const std::shared_ptr<ViewController>& child) {
  // Null and self are ignored; adoptChild detaches the child from any earlier parent, and the find
  // keeps a re-added child from appearing twice.
  if (!child || child.get() == this) return;
  adoptChild(child);
  if (std::find(children_.begin(), children_.end(), child) == children_.end()) children_.push_back(child);
}

void ViewController::removeFromParentViewController() {
  auto parent = parent_.lock();
  // The parent link is cleared first, so it is already gone if the erase below releases this
  // controller.
  parent_.reset();
  if (!parent) return;
  // Erasing may drop the last owner of this controller: nothing of it is touched afterwards.
  auto& siblings = parent->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
  if (it != siblings.end()) siblings.erase(it);
}

void ViewController::adoptChild(const std::shared_ptr<ViewController>& child) {
  // The caller's shared_ptr keeps the child alive while it is erased from its previous parent.
  auto previous = child->parent_.lock();
  if (previous.get() == this) return;
  if (previous) child->removeFromParentViewController();
  child->parent_ = weak_from_this();
}

void ViewController::releaseChild(ViewController& child) {
  // A child already adopted by another container keeps its new parent.
  if (child.parent_.lock().get() == this) child.parent_.reset();
}

std::shared_ptr<NavigationController> ViewController::navigationController() const {
  // The search starts at the parent, so this controller is never returned even when it is a
  // navigation controller itself.
  for (auto c = parent_.lock(); c; c = c->parent_.lock()) {
    if (auto navigation = std::dynamic_pointer_cast<NavigationController>(c)) return navigation;
  }
  return nullptr;
}

std::shared_ptr<TabBarController> ViewController::tabBarController() const {
  for (auto c = parent_.lock(); c; c = c->parent_.lock()) {
    if (auto tabs = std::dynamic_pointer_cast<TabBarController>(c)) return tabs;
  }
  return nullptr;
}

// MARK: appearance

std::vector<std::shared_ptr<ViewController>> ViewController::childViewControllersForAppearance() const {
  return children_;
}

void ViewController::beginAppearanceTransition(bool appearing, bool animated) {
  // A repeated begin in the same direction returns here, so hooks never run twice; keepAlive holds
  // this controller while hooks that may drop its last owner run.
  if (appearing == isAppearingOrAppeared()) return;
  auto keepAlive = weak_from_this().lock();
  willBeginAppearanceTransition(appearing, animated);
  appearance_ = appearing ? Appearance::appearing : Appearance::disappearing;
  appearanceAnimated_ = animated;
  if (appearing) {
    loadViewIfNeeded();
    viewWillAppear(animated);
  } else {
    viewWillDisappear(animated);
  }
  // The children list is returned by value, so hooks that change children_ do not disturb this
  // loop.
  for (const auto& child : childViewControllersForAppearance()) child->beginAppearanceTransition(appearing, animated);
}

void ViewController::endAppearanceTransition() {
  // Ends only a transition that was begun; this controller's did-hook runs before its children
  // end, and didEndAppearanceTransition runs last.
  if (appearance_ != Appearance::appearing && appearance_ != Appearance::disappearing) return;
  auto keepAlive = weak_from_this().lock();
  bool appeared = appearance_ == Appearance::appearing;
  appearance_ = appeared ? Appearance::appeared : Appearance::disappeared;
  if (appeared) {
    viewDidAppear(appearanceAnimated_);
  } else {
    viewDidDisappear(appearanceAnimated_);
  }
  for (const auto& child : childViewControllersForAppearance()) child->endAppearanceTransition();
  didEndAppearanceTransition(appeared, appearanceAnimated_);
}

// MARK: window root

void ViewController::rootWillAppear(Window&) { beginAppearanceTransition(true, false); }

void ViewController::rootDidAppear(Window&) { endAppearanceTransition(); }

void ViewController::rootWillDisappear(Window&) {
  modalTransition_.finish();
  // Every presented screen begins disappearing along with the root.
  for (auto p = presented_; p; p = p->presented_) p->beginAppearanceTransition(false, false);
  beginAppearanceTransition(false, false);
}

void ViewController::rootDidDisappear(Window&) {
  endAppearanceTransition();
  // What this root presents would otherwise stay over the next root.
  tearDownPresentations();
}

void ViewController::tearDownPresentations() {
  // Moving each link out leaves every presented_ in the chain empty while the loop walks it.
  for (auto p = std::move(presented_); p; p = std::move(p->presented_)) {
    p->modalTransition_.finish();
    p->endAppearanceTransition();
    if (p->view_) p->view_->removeFromSuperview();
    p->presenting_.reset();
  }
}

// MARK: modal presentation

std::shared_ptr<ViewController> ViewController::presentationHost() {
  // Climbs to the outermost container, the controller that owns presentations.
  auto host = shared_from_this();
  while (auto parent = host->parentViewController()) host = parent;
  return host;
}

std::shared_ptr<ViewController> ViewController::presentedViewController() const {
  if (presented_) return presented_;
  for (auto c = parentViewController(); c; c = c->parentViewController()) {
    if (c->presented_) return c->presented_;
  }
  return nullptr;
}

std::shared_ptr<ViewController> ViewController::presentingViewController() const {
  // A child inside a presented container finds the presenter through that container's presenting_.
  for (auto c = weak_from_this().lock(); c; c = c->parentViewController()) {
    if (auto presenting = c->presenting_.lock()) return presenting;
  }
  return nullptr;
}

void ViewController::presentViewController(std::shared_ptr<ViewController> controller, bool animated,
                                           std::function<void()> completion) {
  if (!controller) return;
  auto host = presentationHost();
  // Whatever is being dismissed leaves first.
  host->modalTransition_.finish();
  const auto& hostView = host->view_;
  Window* window = hostView ? hostView->window() : nullptr;
  // Refused when the host is not in a window, already presents, or the controller is presented
  // elsewhere, has a parent, or is the host.
  if (!window || host->presented_ || controller->presenting_.lock() || controller->parentViewController() ||
      controller == host) {
    log("ViewController: cannot present a controller from a screen that is not shown, already presents, "
        "or is itself presented");
    return;
  }
  // Links are set before view() so viewDidLoad of the presented controller can see its presenter.
  host->presented_ = controller;
  controller->presenting_ = host;
  auto view = controller->view();
  view->setFrame(window->bounds());
  // Placed directly above the host's view, covering the whole window.
  window->insertSubviewAbove(view, hostView.get());

  // The host begins disappearing before the presented controller begins appearing.
  host->beginAppearanceTransition(false, animated);
  controller->beginAppearanceTransition(true, animated);
  // Starting one window height down, the animation block brings it back to identity, sliding it
  // up.
  if (animated) view->setTransform(AffineTransform::translation(0, window->bounds().height()));
  std::weak_ptr<ViewController> weakHost = host;
  std::weak_ptr<ViewController> weakPresented = controller;
  host->modalTransition_.run(
      animated, transitionDuration, [&] { view->setTransform(AffineTransform::identity()); },
      [weakHost, weakPresented, completion = std::move(completion)](bool) {
        if (auto presented = weakPresented.lock()) presented->endAppearanceTransition();
        if (auto host = weakHost.lock()) host->endAppearanceTransition();
        if (completion) completion();
      });
}

void ViewController::dismissViewController(bool animated, std::function<void()> completion) {
  // Dismissing from the presenter side ends its presentation; from the presented side, its
  // presenter dismisses.
  auto host = presentationHost();
  if (host->presented_) {
    host->dismissPresented(animated, std::move(completion));
  } else if (auto presenter = presentingViewController()) {
    presenter->dismissPresented(animated, std::move(completion));
  }
}

void ViewController::dismissPresented(bool animated, std::function<void()> completion) {
  modalTransition_.finish();
  if (!presented_) return;
  // The chain above this presenter; only the top one is on screen and slides away.
  std::vector<std::shared_ptr<ViewController>> chain;
  // Every link of the chain is detached and its own transition finished; links not in a transition
  // pass through endAppearanceTransition unchanged later.
  for (auto p = std::move(presented_); p; p = std::move(p->presented_)) {
    p->modalTransition_.finish();
    chain.push_back(p);
  }
  const auto& shown = chain.back();
  // Only the topmost, on-screen controller disappears and slides; this presenter appears beneath
  // it.
  shown->beginAppearanceTransition(false, animated);
  beginAppearanceTransition(true, animated);
  auto shownView = shown->view_;
  // With no window the distance is 0, so the view does not move.
  double distance = shownView && shownView->window() ? shownView->window()->bounds().height() : 0;
  std::weak_ptr<ViewController> weakSelf = weak_from_this();
  modalTransition_.run(
      animated, transitionDuration,
      [&] {
        if (shownView) shownView->setTransform(AffineTransform::translation(0, distance));
      },
      [weakSelf, chain = std::move(chain), completion = std::move(completion)](bool) {
        // This presenter ends appearing before each link ends disappearing.
        if (auto self = weakSelf.lock()) self->endAppearanceTransition();
        for (const auto& p : chain) {
          p->endAppearanceTransition();
          if (p->view_) {
            p->view_->removeFromSuperview();
            // The transform is reset so a later presentation starts from rest.
            p->view_->setTransform(AffineTransform::identity());
          }
          p->presenting_.reset();
        }
        if (completion) completion();
      });
}

}  // namespace kit
