#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/ui/AlertView.h"

// The system alert with a block instead of a delegate. Each alert keeps its own block, from
// showing until it is dismissed, so alerts open at the same time never answer for each other.
class QAlertView : public kit::AlertView, public kit::AlertViewDelegate {
 public:
  // Button indexes are the platform's: the cancel button 0, the others 1, 2, ... in order.
  using ClickAtIndex = std::function<void(int buttonIndex)>;

  // Shows a new alert on the key window and answers it. No block: the buttons only dismiss.
  static std::shared_ptr<QAlertView> showAlertViewWithTitle(std::string title, std::string message,
                                                            std::optional<std::string> cancelButtonTitle,
                                                            std::vector<std::string> otherButtons,
                                                            ClickAtIndex clickAtIndex);

  QAlertView(std::string title, std::string message, std::optional<std::string> cancelButtonTitle);

  // The alert's delegate: the block hears the click, the dismissal lets the block go.
  void alertViewClickedButtonAtIndex(kit::AlertView& alertView, int buttonIndex) override;
  void alertViewDidDismissWithButtonIndex(kit::AlertView& alertView, int buttonIndex) override;

 private:
  ClickAtIndex clickAtIndex_;
};
