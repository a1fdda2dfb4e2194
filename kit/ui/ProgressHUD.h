#pragma once

#include <memory>
#include <string>

#include "kit/ui/View.h"

namespace kit {

class ActivityIndicator;
class ToastPanel;

// The modal progress indicator: a white spinner on a dark panel, without text, centred over a
// dimming layer that covers the key window or one view and takes every touch on it. One shows
// per view: showing again keeps the one showing; dismissing when none shows does nothing. The
// view it covers owns it while it shows.
//
// Also the text-only hint: a dark panel with white text 180 points below the middle, taking no
// touches, gone after 2 seconds. Hints do not replace one another.
class ProgressHUD : public View {
 public:
  static constexpr double panelSize = 76;
  static constexpr double panelCornerRadius = 10;
  static constexpr double dimmingOpacity = 0.4;
  static constexpr double hintSeconds = 2;
  static constexpr double hintOffsetBelowCentre = 180;
  static constexpr double hintMargin = 10;

  ProgressHUD();
  ~ProgressHUD() override;

  // Over the key window; nullptr without one.
  static std::shared_ptr<ProgressHUD> show();
  static std::shared_ptr<ProgressHUD> showInView(View& view);
  static void dismiss();
  static void dismissFromView(View& view);
  // The indicator showing over `view`, if any.
  static std::shared_ptr<ProgressHUD> hudInView(const View& view);
  // Whether one shows over the key window.
  static bool isVisible();

  // The hint over the key window (nullptr without one) or over `view`.
  static std::shared_ptr<ToastPanel> showHint(std::string text);
  static std::shared_ptr<ToastPanel> showHint(std::string text, View& view);

  const std::shared_ptr<View>& panel() const { return panel_; }
  const std::shared_ptr<ActivityIndicator>& spinner() const { return spinner_; }

  void layoutSubviews() override;
  // The spinner turns only while the indicator is in a window.
  void didMoveToWindow() override;

 private:
  std::shared_ptr<View> panel_;
  std::shared_ptr<ActivityIndicator> spinner_;
};

}  // namespace kit
