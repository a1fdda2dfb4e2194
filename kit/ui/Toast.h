#pragma once

#include <memory>
#include <string>

#include "kit/ui/ToastPanel.h"

namespace kit {

class Window;

// A short text over everything for a few seconds: white 13-point text on black at 60 % opacity,
// centred 100 points below the middle of the window, or just clear of a control it would hide
// there. A new toast replaces the one showing;
// toasts do not queue. The window owns a toast while it shows.
class Toast : public ToastPanel {
 public:
  static constexpr double displaySeconds = 3;  // from showing until the fade-out starts
  static constexpr double fadeInSeconds = 0.2;
  static constexpr double fadeOutSeconds = 0.8;
  static constexpr double offsetBelowCentre = 100;
  static constexpr double fontSize = 13;
  static constexpr double backgroundOpacity = 0.6;
  static constexpr double panelCornerRadius = 8;
  static constexpr double padding = 10;
  static constexpr double screenMargin = 20;

  explicit Toast(std::string text);

  // On the key window; nullptr when there is none.
  static std::shared_ptr<Toast> show(std::string text);
  static std::shared_ptr<Toast> show(std::string text, Window& window);
  // The toast `window` shows, if any.
  static std::shared_ptr<Toast> current(const Window& window);
};

}  // namespace kit
