/*
 * Gives each screen the shared look: a white background and the brand-coloured navigation bar,
 * reapplied every time the screen appears. It also hides the tab bar on pushed screens unless the
 * screen is marked as a tab root, and drops the screen's notification observers when it is
 * destroyed.
 */
#include "app/frame/BaseViewController.h"

#include "kit/foundation/NotificationCenter.h"
#include "kit/gfx/Font.h"
#include "kit/ui/NavigationBar.h"
#include "kit/ui/NavigationController.h"

namespace {

constexpr double naviTitleFontSize = 17;

}  // namespace

// By default every screen hides the tab bar; markAsTabRoot is what turns this off.
BaseViewController::BaseViewController() { setHidesBottomBarWhenPushed(true); }

void BaseViewController::markAsTabRoot() {
  isTabRoot_ = true;
  setHidesBottomBarWhenPushed(false);
}

// Removes every observation registered with this object as owner.
BaseViewController::~BaseViewController() { kit::NotificationCenter::defaultCenter().removeObserver(this); }

void BaseViewController::viewDidLoad() {
  kit::ViewController::viewDidLoad();
  view()->setBackgroundColor(kit::Color::whiteColor());
}

void BaseViewController::viewWillAppear(bool animated) {
  kit::ViewController::viewWillAppear(animated);
  setNaviStyle();
  // Shown without animation, so the bar is already in place as the screen appears.
  if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false, false);
}

void BaseViewController::viewWillDisappear(bool animated) {
  kit::ViewController::viewWillDisappear(animated);
  // Whatever set it meanwhile, a tab root keeps the tab bar.
  if (isTabRoot_) setHidesBottomBarWhenPushed(false);
}

kit::StatusBarStyle BaseViewController::preferredStatusBarStyle() const { return kit::StatusBarStyle::lightContent; }

void BaseViewController::setNaviStyle() { setNaviStyle(*this); }

void BaseViewController::setNaviStyle(kit::ViewController& screen) {
  auto navigation = screen.navigationController();
  // A screen that is not on a navigation stack is left untouched.
  if (!navigation) return;
  const auto& bar = navigation->navigationBar();
  bar->setTranslucent(false);
  bar->setBarTintColor(brandColor);
  bar->setTintColor(kit::Color::whiteColor());
  // The same white is used for the title and the bar buttons.
  bar->setTitleTextAttributes({kit::Font::system(naviTitleFontSize), kit::Color::whiteColor()});
}
