/*
 * Runs the show, tap and dismiss cycle shared by the alert and the action sheet. Titles and the
 * cancel and destructive indexes are stored first; presentOver turns them into buttons, adds the
 * overlay to the host and starts the subclass's animateIn. A tap reports through reportTap and
 * then dismisses, and dismissing_ shuts out further taps until the overlay has left the window and
 * didDismiss has run.
 */
#include "kit/ui/AlertOverlay.h"

#include "kit/foundation/WeakSelf.h"
#include "kit/ui/AlertButton.h"

namespace kit {

AlertOverlay::AlertOverlay(double buttonFontSize, WhileLeaving whileLeaving)
    : buttonFontSize_(buttonFontSize), whileLeaving_(whileLeaving) {}

AlertOverlay::~AlertOverlay() = default;

void AlertOverlay::stylePanel(View& panel, double cornerRadius) {
  panel.setBackgroundColor(Color::white(0.97));
  panel.setCornerRadius(cornerRadius);
  panel.setClipsToBounds(true);
}

std::string AlertOverlay::buttonTitleAtIndex(int buttonIndex) const {
  if (buttonIndex < 0 || buttonIndex >= numberOfButtons()) return {};
  return buttonTitles_[static_cast<std::size_t>(buttonIndex)];
}

int AlertOverlay::addButtonTitle(std::string title) {
  buttonTitles_.push_back(std::move(title));
  return numberOfButtons() - 1;
}

void AlertOverlay::presentOver(View& host) {
  if (window()) return;
  rebuildButtons();
  setFrame(host.bounds());
  // From here the host holds the overlay; shared_from_this needs the overlay to be owned by a
  // shared pointer already.
  host.addSubview(shared_from_this());
  animateIn();
}

bool AlertOverlay::isVisible() const { return window() != nullptr && !dismissing_; }

void AlertOverlay::dismissWithClickedButtonIndex(int buttonIndex, bool animated) {
  if (!window() || dismissing_) return;
  dismissing_ = true;
  endEditing(true);
  // With letsTouchesThrough, touches reach the views below while the overlay animates out.
  if (whileLeaving_ == WhileLeaving::letsTouchesThrough) setUserInteractionEnabled(false);
  const auto weak = weakSelf(this);
  auto finish = [weak, buttonIndex] {
    auto self = weak.lock();
    // Does nothing once the overlay is gone. Clearing dismissing_ and restoring interaction
    // afterwards lets the overlay be shown again.
    if (!self || !self->dismissing_) return;
    self->removeFromSuperview();
    self->dismissing_ = false;
    self->setUserInteractionEnabled(true);
    self->didDismiss(buttonIndex);
  };
  if (animated) {
    animateOut(std::move(finish));
  } else {
    finish();
  }
}

void AlertOverlay::tapButton(int buttonIndex) {
  if (dismissing_) return;
  auto self = shared_from_this();  // a handler may drop the last outside reference
  // Reports before dismissing, so the delegate and handler run while the overlay still counts as
  // visible.
  reportTap(buttonIndex);
  dismissWithClickedButtonIndex(buttonIndex, true);
}

void AlertOverlay::rebuildButtons() {
  for (auto& button : buttons_) button->removeFromSuperview();
  buttons_.clear();

  const auto weak = weakSelf(this);
  for (int index = 0; index < numberOfButtons(); ++index) {
    AlertButtonRole role = AlertButtonRole::normal;
    if (index == cancelButtonIndex_) role = AlertButtonRole::cancel;
    // Checked after cancel, so an index that is both is drawn as destructive.
    if (index == destructiveButtonIndex_) role = AlertButtonRole::destructive;
    buttons_.push_back(
        makeAlertButton(buttonTitles_[static_cast<std::size_t>(index)], role, buttonFontSize_, [weak, index] {
          if (auto self = weak.lock()) self->tapButton(index);
        }));
  }
  installButtons();
  setNeedsLayout();
}

}  // namespace kit
