#pragma once

#include "kit/gfx/Color.h"
#include "kit/ui/ViewController.h"

class GrowViewController;
class HomeViewController;
class MoreViewController;
class MsgListVC;

// The base of every screen: a white view under the brand-coloured opaque navigation bar with a
// white title, the tab bar hidden while the screen is pushed (the four tab roots keep it), and
// the screen's notification observers removed when it is released.
//
// Observe with `this` as the owner and keep BaseViewController the first base class, so that
// `this` is the address the release removes.
class BaseViewController : public kit::ViewController {
 public:
  // Navigation bars, selected tab titles and the window background.
  static constexpr kit::Color brandColor = kit::Color::rgb(78, 157, 254);

  BaseViewController();
  ~BaseViewController() override;

  void viewDidLoad() override;
  // Styles the bar and shows it again, so a screen that hid it gets it back when it or the next
  // screen is shown.
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  kit::StatusBarStyle preferredStatusBarStyle() const override;

  // The bar's look; subclasses call it again where they changed the bar.
  void setNaviStyle();

 protected:
  // Only the four tab roots can make this key: they are the screens that keep the tab bar.
  class TabRoot {
    friend class GrowViewController;
    friend class HomeViewController;
    friend class MoreViewController;
    friend class MsgListVC;
    TabRoot() = default;
  };
  explicit BaseViewController(TabRoot);

 private:
  explicit BaseViewController(bool isTabRoot);

  const bool isTabRoot_;
};
