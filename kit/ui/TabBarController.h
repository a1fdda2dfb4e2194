#pragma once

#include <memory>
#include <vector>

#include "kit/ui/TabBar.h"
#include "kit/ui/ViewController.h"

namespace kit {

class TabBarController;

// Every method has the platform's default. Asked only for the user's taps.
class TabBarControllerDelegate {
 public:
  virtual ~TabBarControllerDelegate() = default;
  virtual bool tabBarControllerShouldSelectViewController(TabBarController& tabBarController,
                                                          ViewController& viewController);
  virtual void tabBarControllerDidSelectViewController(TabBarController& tabBarController,
                                                       ViewController& viewController);
};

// Tabs of screens over a tab bar. The selected screen's view fills the window above the bar (all
// of it while the bar is hidden, as a pushed screen asks); the bar shows each screen's tab bar
// item. Switching tabs makes the appearance calls of both screens at once.
class TabBarController : public ViewController {
 public:
  TabBarController();
  ~TabBarController() override;

  const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return childViewControllers(); }
  // Keeps the selected controller when it is still among the new ones, else the same index,
  // else the first.
  void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool animated = false);

  // -1 without tabs; an index out of range is ignored.
  int selectedIndex() const { return selectedIndex_; }
  void setSelectedIndex(int index);
  std::shared_ptr<ViewController> selectedViewController() const;
  void setSelectedViewController(const std::shared_ptr<ViewController>& controller);

  const std::shared_ptr<TabBar>& tabBar() const { return tabBar_; }
  // Hides or shows the bar for the screen shown, which takes the room the bar leaves: a screen
  // whose own bar at the bottom stands in for the tab bar. The next push or pop decides afresh.
  void setTabBarHidden(bool hidden);

  std::shared_ptr<TabBarControllerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<TabBarControllerDelegate> delegate) { delegate_ = std::move(delegate); }

  // Kit-internal: the selected navigation stack changed whether it hides the bar; a child's tab
  // bar item was replaced.
  void updateTabBarVisibility();
  void refreshTabBarItems();

  void loadView() final;

 protected:
  std::vector<std::shared_ptr<ViewController>> childViewControllersForAppearance() const override;
  void willBeginAppearanceTransition(bool appearing, bool animated) override;

 private:
  void userSelected(std::size_t index);
  void showSelected(const std::shared_ptr<ViewController>& previous);
  void installSelectedView();
  void layoutContent();

  std::shared_ptr<TabBar> tabBar_;
  std::weak_ptr<TabBarControllerDelegate> delegate_;
  int selectedIndex_ = -1;
};

}  // namespace kit
