#pragma once

#include "kit/gfx/Color.h"
#include "kit/ui/ViewController.h"

// The base of every screen: a white view under the brand-coloured opaque navigation bar with a
// white title, the tab bar hidden while the screen is pushed (the four tab roots keep it), and
// the screen's notification observers removed when it is released. The tab shell marks the roots
// of its four stacks, which keep the tab bar.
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
  // The same look on the stack of a screen that has another base (the chat kit's screen).
  static void setNaviStyle(kit::ViewController& screen);

  // A tab root keeps the tab bar, also when it is pushed (as the router pushes a fresh growth feed).
  void markAsTabRoot();
  bool isTabRoot() const { return isTabRoot_; }

 private:
  bool isTabRoot_ = false;
};
