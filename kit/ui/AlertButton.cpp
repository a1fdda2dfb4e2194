/*
 * Makes the buttons and separator lines that the alert and the action sheet share, styled by role.
 */
#include "kit/ui/AlertButton.h"

namespace kit {

std::shared_ptr<Button> makeAlertButton(const std::string& title, AlertButtonRole role, double fontSize,
                                        std::function<void()> onTap) {
  auto button = std::make_shared<Button>(ButtonType::system);
  button->setTitle(title);
  button->setTitleColor(role == AlertButtonRole::destructive ? Color::rgb(255, 59, 48) : alertButtonBlue);
  button->setFont(role == AlertButtonRole::cancel ? Font::bold(fontSize) : Font::system(fontSize));
  button->titleLabel()->setNumberOfLines(1);
  button->titleLabel()->setLineBreakMode(LineBreakMode::truncateMiddle);
  // The tap callback ignores which control fired it.
  button->addTarget([onTap = std::move(onTap)](Control&) { onTap(); }, ControlEvent::touchUpInside);
  return button;
}

std::shared_ptr<View> makeAlertSeparator() {
  auto line = std::make_shared<View>();
  line->setBackgroundColor(alertSeparatorColor);
  // The line takes no touches itself.
  line->setUserInteractionEnabled(false);
  return line;
}

}  // namespace kit
