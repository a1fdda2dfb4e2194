#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/ui/BarButtonItem.h"
#include "kit/ui/NavigationItem.h"
#include "kit/ui/Responder.h"
#include "kit/ui/RootContent.h"
#include "kit/ui/TabBarItem.h"
#include "kit/ui/View.h"
#include "kit/ui/ViewControllerTransition.h"

namespace kit {

class NavigationController;
class TabBarController;
class Window;

enum class StatusBarStyle { defaultStyle, lightContent };

// Posted by the application when memory runs low; every controller answers with
// didReceiveMemoryWarning.
inline constexpr const char* ApplicationDidReceiveMemoryWarningNotification =
    "UIApplicationDidReceiveMemoryWarningNotification";

// A screen: it makes its view on first access (loadView, then viewDidLoad once) and hears when
// that view appears and disappears, in the platform's order, from its container (navigation or
// tab controller), from a modal presentation, or from the window when it becomes the root
// (window.setRootContent(controller)). It carries what the bars show for it, may present another
// controller over the whole window, and is released with its last owner: containers and
// presenters own their children, children know them weakly. Make controllers with make_shared.
class ViewController : public Responder, public RootContent, public std::enable_shared_from_this<ViewController> {
 public:
  // Push, pop and modal transitions, in seconds of the run loop's clock.
  static constexpr double transitionDuration = 0.3;

  ViewController();
  ~ViewController() override;
  ViewController(const ViewController&) = delete;
  ViewController& operator=(const ViewController&) = delete;

  // The view, loaded on first access.
  std::shared_ptr<View> view();
  bool isViewLoaded() const { return view_ != nullptr; }
  void loadViewIfNeeded() { view(); }
  // For loadView overrides: the view this controller manages.
  void setView(std::shared_ptr<View> view);

  // Overrides. loadView makes the view (by default a plain one of the screen's size); the others
  // are hooks with empty defaults.
  virtual void loadView();
  virtual void viewDidLoad() {}
  virtual void viewWillAppear(bool animated) { (void)animated; }
  virtual void viewDidAppear(bool animated) { (void)animated; }
  virtual void viewWillDisappear(bool animated) { (void)animated; }
  virtual void viewDidDisappear(bool animated) { (void)animated; }
  virtual void didReceiveMemoryWarning() {}
  virtual StatusBarStyle preferredStatusBarStyle() const { return StatusBarStyle::defaultStyle; }

  // Setting the title also titles the navigation item and the tab bar item.
  const std::string& title() const { return title_; }
  void setTitle(std::string title);
  // Made on first access.
  const std::shared_ptr<NavigationItem>& navigationItem();
  const std::shared_ptr<TabBarItem>& tabBarItem();
  void setTabBarItem(std::shared_ptr<TabBarItem> item);
  // Whether the tab bar hides while this screen is pushed (above the root) on a navigation stack.
  bool hidesBottomBarWhenPushed() const { return hidesBottomBarWhenPushed_; }
  void setHidesBottomBarWhenPushed(bool hides) { hidesBottomBarWhenPushed_ = hides; }

  // The containment tree.
  std::shared_ptr<ViewController> parentViewController() const { return parent_.lock(); }
  const std::vector<std::shared_ptr<ViewController>>& childViewControllers() const { return children_; }
  void addChildViewController(const std::shared_ptr<ViewController>& child);
  void removeFromParentViewController();
  // The nearest container of that kind above this controller (not this one), or nullptr.
  std::shared_ptr<NavigationController> navigationController() const;
  std::shared_ptr<TabBarController> tabBarController() const;

  // Modal presentation: the presented controller covers the window, sliding up when animated.
  // The outermost container of this controller presents (one presentation at a time; presenting
  // needs a view in a window). Dismissing works from the presenter or from the presented side.
  // Completions run once the appearance calls have been made.
  void presentViewController(std::shared_ptr<ViewController> controller, bool animated,
                             std::function<void()> completion = {});
  void dismissViewController(bool animated, std::function<void()> completion = {});
  // What this controller or one of its containers presents.
  std::shared_ptr<ViewController> presentedViewController() const;
  // The controller that presented this one or one of its containers.
  std::shared_ptr<ViewController> presentingViewController() const;

  // Appearance, as containers drive it: each begin is followed by one end; the hooks run only
  // when the state really changes, and are forwarded to the children on screen.
  void beginAppearanceTransition(bool appearing, bool animated);
  void endAppearanceTransition();
  // Whether the view is on screen or on its way there.
  bool isAppearingOrAppeared() const {
    return appearance_ == Appearance::appearing || appearance_ == Appearance::appeared;
  }

  // Being the window's root.
  std::shared_ptr<View> rootView() override { return view(); }
  void rootWillAppear(Window& window) override;
  void rootDidAppear(Window& window) override;
  void rootWillDisappear(Window& window) override;
  void rootDidDisappear(Window& window) override;

  Responder* nextResponder() const override;

 protected:
  // Containers: which children are on screen with this controller (all by default).
  virtual std::vector<std::shared_ptr<ViewController>> childViewControllersForAppearance() const;
  // Containers: called before this controller's appearance changes and after it has changed.
  virtual void willBeginAppearanceTransition(bool appearing, bool animated) {
    (void)appearing;
    (void)animated;
  }
  virtual void didEndAppearanceTransition(bool appeared, bool animated) {
    (void)appeared;
    (void)animated;
  }

  // Containers keep their children in order here; adopt sets the child's parent (taking it from
  // a previous one), release clears it if it is still this controller.
  std::vector<std::shared_ptr<ViewController>>& mutableChildViewControllers() { return children_; }
  void adoptChild(const std::shared_ptr<ViewController>& child);
  void releaseChild(ViewController& child);

 private:
  enum class Appearance { disappeared, appearing, appeared, disappearing };

  std::shared_ptr<ViewController> presentationHost();
  void dismissPresented(bool animated, std::function<void()> completion);
  void tearDownPresentations();

  std::shared_ptr<View> view_;
  std::string title_;
  std::shared_ptr<NavigationItem> navigationItem_;
  std::shared_ptr<TabBarItem> tabBarItem_;
  bool hidesBottomBarWhenPushed_ = false;
  std::weak_ptr<ViewController> parent_;
  std::vector<std::shared_ptr<ViewController>> children_;
  std::shared_ptr<ViewController> presented_;
  std::weak_ptr<ViewController> presenting_;
  ViewControllerTransition modalTransition_;
  Appearance appearance_ = Appearance::disappeared;
  bool appearanceAnimated_ = false;
};

}  // namespace kit
