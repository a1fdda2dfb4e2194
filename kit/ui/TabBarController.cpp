/*
 * Keeps a list of child screens and one selected index, and shows the selected child's view above
 * a shared tab bar inside a container view. setViewControllers, setSelectedIndex and the user's
 * taps (routed from the bar through userSelected) all end in showSelected. showSelected syncs the
 * bar's selected item and visibility and, while on screen, swaps the views between paired
 * appearance calls. installSelectedView strips every container subview except the bar and the
 * selected view, and layoutContent sizes them; the container also calls layoutContent on its
 * layout passes. selectedIndex_ is -1 whenever there are no children.
 */
#include "kit/ui/TabBarController.h"

#include <algorithm>

#include "kit/foundation/Device.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/TabBar.h"
#include "kit/ui/TabBarItem.h"
#include "kit/ui/ViewControllerContainerView.h"

namespace kit {

// Both defaults are inert: every tap may select, and nothing follows the selection.
bool TabBarControllerDelegate::tabBarControllerShouldSelectViewController(TabBarController&, ViewController&) {
  return true;
}
void TabBarControllerDelegate::tabBarControllerDidSelectViewController(TabBarController&, ViewController&) {}

TabBarController::TabBarController() : tabBar_(std::make_shared<TabBar>()) {}

TabBarController::~TabBarController() = default;

void TabBarController::loadView() {
  auto container =
      std::make_shared<ViewControllerContainerView>(Rect{0, 0, Device::screenWidth(), Device::screenHeight()});
  // The closures stored in the container and the bar hold only a weak reference, so they do not
  // keep this controller alive; once it is gone they do nothing. weak_from_this yields the base
  // type, hence the cast back.
  std::weak_ptr<ViewController> weakBase = weak_from_this();
  auto weakSelf = [weakBase] { return std::static_pointer_cast<TabBarController>(weakBase.lock()); };
  container->setLayoutAction([weakSelf] {
    if (auto self = weakSelf()) self->layoutContent();
  });
  container->addSubview(tabBar_);
  setView(container);
  tabBar_->setSelectAction([weakSelf](std::size_t index) {
    if (auto self = weakSelf()) self->userSelected(index);
  });
  // Places the bar at the bottom of the new container before any selected view is installed.
  layoutContent();
}

// MARK: tabs

void TabBarController::setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool) {
  // Null entries are dropped, so every child can be dereferenced later, as refreshTabBarItems does
  // for each tabBarItem.
  std::erase(controllers, nullptr);
  // Holds a strong reference for the rest of the call, in case releasing children drops the last
  // other one.
  auto keepAlive = weak_from_this().lock();
  auto previous = selectedViewController();
  const int previousIndex = selectedIndex_;
  // Iterates a copy, so releaseChild can change the live child list without breaking the loop.
  for (const auto& old : std::vector(viewControllers())) {
    if (std::find(controllers.begin(), controllers.end(), old) == controllers.end()) releaseChild(*old);
  }
  for (const auto& c : controllers) adoptChild(c);
  mutableChildViewControllers() = std::move(controllers);

  const auto& tabs = viewControllers();
  const int count = static_cast<int>(tabs.size());
  // Example: with [A, B, C] and B selected (index 1), a new list [C, B] keeps B at index 0; [X, Y,
  // Z] keeps index 1 (Y); [X] falls back to 0; an empty list gives -1.
  auto kept = std::find(tabs.begin(), tabs.end(), previous);
  if (previous && kept != tabs.end()) {
    selectedIndex_ = static_cast<int>(kept - tabs.begin());
  } else if (previousIndex >= 0 && previousIndex < count) {
    selectedIndex_ = previousIndex;
  } else {
    selectedIndex_ = count > 0 ? 0 : -1;
  }
  refreshTabBarItems();
  // When the same controller stays selected, showSelected swaps no views.
  showSelected(previous);
}

std::shared_ptr<ViewController> TabBarController::selectedViewController() const {
  const auto& tabs = viewControllers();
  if (selectedIndex_ < 0 || selectedIndex_ >= static_cast<int>(tabs.size())) return nullptr;
  return tabs[static_cast<std::size_t>(selectedIndex_)];
}

void TabBarController::setSelectedIndex(int index) {
  // An out-of-range or unchanged index returns before any appearance calls are made.
  if (index < 0 || index >= static_cast<int>(viewControllers().size()) || index == selectedIndex_) return;
  auto previous = selectedViewController();
  selectedIndex_ = index;
  showSelected(previous);
}

void TabBarController::setSelectedViewController(const std::shared_ptr<ViewController>& controller) {
  const auto& tabs = viewControllers();
  auto it = std::find(tabs.begin(), tabs.end(), controller);
  // A controller that is not among the tabs is ignored.
  if (it != tabs.end()) setSelectedIndex(static_cast<int>(it - tabs.begin()));
}

void TabBarController::userSelected(std::size_t index) {
  if (index >= viewControllers().size()) return;
  // The delegate's callbacks run within this call, so a strong reference keeps this controller
  // alive until it returns.
  auto keepAlive = weak_from_this().lock();
  auto controller = viewControllers()[index];
  auto d = delegate();
  if (d && !d->tabBarControllerShouldSelectViewController(*this, *controller)) return;
  if (static_cast<int>(index) == selectedIndex_) {
    // Tapping the tab on show takes its stack back to the root, as on the platform.
    if (auto navigation = std::dynamic_pointer_cast<NavigationController>(controller)) {
      navigation->popToRootViewController(true);
    }
  } else {
    setSelectedIndex(static_cast<int>(index));
  }
  // The delegate is read again from the weak pointer, since it may have gone during the selection.
  // It is told even when the tap only reselected the tab on show.
  if ((d = delegate())) d->tabBarControllerDidSelectViewController(*this, *controller);
}

void TabBarController::showSelected(const std::shared_ptr<ViewController>& previous) {
  auto current = selectedViewController();
  tabBar_->setSelectedItem(current ? current->tabBarItem() : nullptr);
  updateTabBarVisibility();
  // Until the view is loaded there is nothing to swap; loadView and the appearance path install
  // the view later.
  if (!isViewLoaded() || previous == current) return;
  if (!isAppearingOrAppeared()) {
    // Off screen: the selected view is installed when this controller appears.
    if (previous && previous->isViewLoaded() && previous->view()->superview() == view()) {
      previous->view()->removeFromSuperview();
    }
    return;
  }
  // Loaded before the appearance calls, as the platform does.
  if (current) current->loadViewIfNeeded();
  // Both begins, then the view swap, then both ends, so the two screens' appearance calls overlap,
  // unanimated.
  if (previous) previous->beginAppearanceTransition(false, false);
  if (current) current->beginAppearanceTransition(true, false);
  installSelectedView();
  if (previous) previous->endAppearanceTransition();
  if (current) current->endAppearanceTransition();
}

// The bar's items are rebuilt in child order, so a bar index equals a child index, which
// userSelected relies on.
void TabBarController::refreshTabBarItems() {
  std::vector<std::shared_ptr<TabBarItem>> items;
  for (const auto& c : viewControllers()) items.push_back(c->tabBarItem());
  tabBar_->setItems(std::move(items));
  auto current = selectedViewController();
  tabBar_->setSelectedItem(current ? current->tabBarItem() : nullptr);
}

// MARK: appearance and layout

std::vector<std::shared_ptr<ViewController>> TabBarController::childViewControllersForAppearance() const {
  // Only the selected child receives this controller's forwarded appearance calls.
  auto current = selectedViewController();
  if (!current) return {};
  return {current};
}

void TabBarController::willBeginAppearanceTransition(bool appearing, bool) {
  // This is the point that showSelected defers to while off screen.
  if (appearing) installSelectedView();
}

void TabBarController::installSelectedView() {
  auto container = view();
  auto current = selectedViewController();
  auto currentView = current ? current->view() : nullptr;
  // Iterates a copy because removeFromSuperview changes the subview list. Removes a previous
  // screen's view left in the container.
  for (const auto& subview : std::vector(container->subviews())) {
    if (subview != currentView && subview != tabBar_) subview->removeFromSuperview();
  }
  // Inserted below the bar, so the bar draws over it.
  if (currentView && currentView->superview() != container) container->insertSubviewBelow(currentView, tabBar_.get());
  layoutContent();
}

void TabBarController::updateTabBarVisibility() {
  // Only a selected navigation controller asking hidesBottomBar hides the bar; any other selection
  // shows it, overriding an earlier setTabBarHidden.
  auto navigation = std::dynamic_pointer_cast<NavigationController>(selectedViewController());
  tabBar_->setHidden(navigation && navigation->hidesBottomBar());
  if (isViewLoaded()) layoutContent();
}

void TabBarController::setTabBarHidden(bool hidden) {
  // An unchanged state returns early to skip a relayout.
  if (hidden == tabBar_->isHidden()) return;
  tabBar_->setHidden(hidden);
  if (isViewLoaded()) layoutContent();
}

void TabBarController::layoutContent() {
  auto container = view();
  const Rect bounds = container->bounds();
  // The bar is framed at the bottom even while hidden: with bounds height H it lies at y = H −
  // TabBar::height.
  tabBar_->setFrame({0, bounds.height() - TabBar::height, bounds.width(), TabBar::height});
  // The selected screen fills what the bar leaves.
  const Rect content{0, 0, bounds.width(), bounds.height() - (tabBar_->isHidden() ? 0 : TabBar::height)};
  // Every subview except the bar gets the content frame and is laid out at once.
  for (const auto& subview : container->subviews()) {
    if (subview == tabBar_) continue;
    subview->setFrame(content);
    subview->layoutIfNeeded();
  }
}

}  // namespace kit
