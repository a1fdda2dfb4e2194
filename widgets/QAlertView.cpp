/*
 * Wraps the platform alert so that a block, held by each alert itself, answers its buttons.
 */
#include "widgets/QAlertView.h"

std::shared_ptr<QAlertView> QAlertView::showAlertViewWithTitle(std::string title, std::string message,
                                                               std::optional<std::string> cancelButtonTitle,
                                                               std::vector<std::string> otherButtons,
                                                               ClickAtIndex clickAtIndex) {
  auto alert = std::make_shared<QAlertView>(std::move(title), std::move(message), std::move(cancelButtonTitle));
  alert->clickAtIndex_ = std::move(clickAtIndex);
  // Set after construction: the weak pointer needs the shared ownership make_shared has just
  // created, and being weak it leaves the alert without owning itself.
  alert->setDelegate(std::weak_ptr<kit::AlertViewDelegate>(alert));
  for (auto& caption : otherButtons) alert->addButtonWithTitle(std::move(caption));
  alert->show();
  return alert;
}

QAlertView::QAlertView(std::string title, std::string message, std::optional<std::string> cancelButtonTitle)
    : kit::AlertView(std::move(title), std::move(message), nullptr, std::move(cancelButtonTitle)) {}

void QAlertView::alertViewClickedButtonAtIndex(kit::AlertView&, int buttonIndex) {
  // A copy: the block may dismiss the alert, which lets go of it.
  if (ClickAtIndex block = clickAtIndex_) block(buttonIndex);
}

// Dropping the block here releases whatever it captured once the alert is gone.
void QAlertView::alertViewDidDismissWithButtonIndex(kit::AlertView&, int) { clickAtIndex_ = nullptr; }
