/*
 * Sets a request or search button to its offer look or its settled look. Each state sets title,
 * colour, background and touchability, so switching states leaves nothing over.
 */
#include "chat/friends/FriendStateButton.h"

#include "kit/gfx/Image.h"
#include "kit/ui/Button.h"

namespace FriendStateButton {

void showOffer(kit::Button& button, const char* title) {
  button.setTitle(title);
  button.setTitleColor(kit::Color::whiteColor());
  button.setBackgroundImage(kit::Image::named("green_btn"));
  button.setUserInteractionEnabled(true);
}

void showSettled(kit::Button& button, const char* title) {
  button.setTitle(title);
  button.setTitleColor(kit::Color::lightGrayColor());
  button.setBackgroundImage(nullptr);
  button.setUserInteractionEnabled(false);
}

}  // namespace FriendStateButton
