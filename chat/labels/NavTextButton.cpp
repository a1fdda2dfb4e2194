/*
 * Builds a 50×30 custom button with a 15-point white title that fades to half opacity when
 * disabled, so a disabled button stays visible but dimmed.
 */
#include "chat/labels/NavTextButton.h"

#include "kit/gfx/Color.h"
#include "kit/gfx/Font.h"

std::shared_ptr<kit::Button> makeNavTextButton(const std::string& title) {
  auto button = std::make_shared<kit::Button>(kit::Rect{0, 0, 50, 30}, kit::ButtonType::custom);
  button->setTitle(title);
  button->setTitleColor(kit::Color::whiteColor());
  button->setTitleColor(kit::Color::whiteColor().withAlpha(0.5), kit::ControlState::disabled);
  button->setFont(kit::Font::system(15));
  return button;
}
