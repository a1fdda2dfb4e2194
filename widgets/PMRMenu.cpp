/*
 * Keeps one process-wide menu controller that owns the menu view on screen and the style for the
 * next menu. show closes any current menu and, on its first call, starts listening for status-bar
 * orientation changes. It then builds the new view from the pending style and resets that style.
 * dismiss undoes both the view and the observer. The static settings accessors all act on the
 * shared instance's style.
 */
#include "widgets/PMRMenu.h"

#include "kit/foundation/MainThread.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/ui/Application.h"

PMRMenu& PMRMenu::sharedMenu() {
  static PMRMenu menu;
  return menu;
}

void PMRMenu::showMenuInView(const std::shared_ptr<kit::View>& host, kit::Rect rect,
                             std::vector<std::shared_ptr<PMRMenuItem>> menuItems, PMRMenuView::SelectedItem selected) {
  sharedMenu().show(host, rect, std::move(menuItems), std::move(selected));
}

void PMRMenu::dismissMenu() { sharedMenu().dismiss(); }

void PMRMenu::show(const std::shared_ptr<kit::View>& host, kit::Rect rect,
                   std::vector<std::shared_ptr<PMRMenuItem>> items, PMRMenuView::SelectedItem selected) {
  kit::assertMainThread("PMRMenu");
  // The previous view is dismissed and released before the new one is made.
  if (menuView_) {
    menuView_->dismissMenu(false);
    menuView_.reset();
  }
  // The flag keeps repeated shows from adding the observer twice; dismiss clears it.
  if (!observing_) {
    observing_ = true;
    // An orientation change dismisses the menu, which also removes this observer.
    kit::NotificationCenter::defaultCenter().addObserver(this,
                                                         kit::ApplicationWillChangeStatusBarOrientationNotification,
                                                         [this](const kit::Notification&) { dismiss(); });
  }
  // The menu keeps the look it is made with, so the reset cannot reach it mid-animation.
  menuView_ = std::make_shared<PMRMenuView>(style_);
  reset();
  menuView_->showMenuInView(host, rect, std::move(items), std::move(selected));
}

void PMRMenu::dismiss() {
  kit::assertMainThread("PMRMenu");
  if (menuView_) {
    menuView_->dismissMenu(false);
    menuView_.reset();
  }
  if (observing_) {
    kit::NotificationCenter::defaultCenter().removeObserver(this);
    observing_ = false;
  }
}

// Acts on the shared instance, so it reaches the same style that show reads.
void PMRMenu::reset() { sharedMenu().style_ = PMRMenuStyle(); }
kit::Color PMRMenu::tintColor() { return sharedMenu().style_.tintColor; }
void PMRMenu::setTintColor(kit::Color color) { sharedMenu().style_.tintColor = color; }
kit::Font PMRMenu::titleFont() { return sharedMenu().style_.titleFont; }
void PMRMenu::setTitleFont(kit::Font font) { sharedMenu().style_.titleFont = font; }
int PMRMenu::backgrounColorEffect() { return sharedMenu().style_.backgrounColorEffect; }
void PMRMenu::setBackgrounColorEffect(int effect) { sharedMenu().style_.backgrounColorEffect = effect; }
bool PMRMenu::hasShadow() { return sharedMenu().style_.hasShadow; }
void PMRMenu::setHasShadow(bool shadow) { sharedMenu().style_.hasShadow = shadow; }
