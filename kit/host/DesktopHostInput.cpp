#include "kit/host/DesktopHostInput.h"

#include <SDL_events.h>

#include "kit/host/DesktopHostScreen.h"
#include "kit/host/Host.h"

namespace kit {

void DesktopHostInput::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT && !pressed_) {
        pressed_ = true;
        lastLocation_ = pointAt(event.button.x, event.button.y);
        host_.touchBegan(lastLocation_);
      }
      break;
    case SDL_MOUSEMOTION:
      if (pressed_) {
        lastLocation_ = pointAt(event.motion.x, event.motion.y);
        host_.touchMoved(lastLocation_);
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT && pressed_) {
        pressed_ = false;
        lastLocation_ = pointAt(event.button.x, event.button.y);
        host_.touchEnded(lastLocation_);
      }
      break;
    case SDL_TEXTINPUT: host_.insertText(event.text.text); break;
    case SDL_KEYDOWN:
      switch (event.key.keysym.sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: host_.pressReturn(); break;
        case SDLK_BACKSPACE: host_.pressBackspace(); break;
        default: break;
      }
      break;
    default: break;
  }
}

void DesktopHostInput::cancelPress() {
  if (!pressed_) return;
  pressed_ = false;
  host_.touchCancelled(lastLocation_);
}

Point DesktopHostInput::pointAt(int x, int y) const { return screen_.pointAt(x, y, host_.size()); }

}  // namespace kit
