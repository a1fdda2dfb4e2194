#pragma once

#include <memory>
#include <vector>

#include "kit/ui/View.h"
#include "widgets/PMRMenuItem.h"
#include "widgets/PMRMenuStyle.h"
#include "widgets/PMRMenuView.h"

// The popup menu of the application: at most one is shown at a time, and showing another
// closes the first at once. The class-wide settings apply to the next menu shown only: the
// menu takes them when it is made, and they go back to their defaults then. Main thread only.
class PMRMenu {
 public:
  static PMRMenu& sharedMenu();

  static void showMenuInView(const std::shared_ptr<kit::View>& host, kit::Rect rect,
                             std::vector<std::shared_ptr<PMRMenuItem>> menuItems, PMRMenuView::SelectedItem selected);
  static void dismissMenu();

  // All four settings back to their defaults.
  static void reset();
  static kit::Color tintColor();
  static void setTintColor(kit::Color color);
  static kit::Font titleFont();
  static void setTitleFont(kit::Font font);
  static int backgrounColorEffect();
  static void setBackgrounColorEffect(int effect);
  static bool hasShadow();
  static void setHasShadow(bool shadow);

  // The menu shown last, while it is on screen.
  std::shared_ptr<PMRMenuView> menuView() const { return menuView_; }
  bool observing() const { return observing_; }

  PMRMenu(const PMRMenu&) = delete;
  PMRMenu& operator=(const PMRMenu&) = delete;

 private:
  PMRMenu() = default;

  void show(const std::shared_ptr<kit::View>& host, kit::Rect rect, std::vector<std::shared_ptr<PMRMenuItem>> items,
            PMRMenuView::SelectedItem selected);
  void dismiss();

  PMRMenuStyle style_;
  std::shared_ptr<PMRMenuView> menuView_;
  bool observing_ = false;
};
