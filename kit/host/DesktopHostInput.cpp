/*
 * Turns SDL events into Host calls, keeping one press state so that a left-button press, the
 * motion while it is held and its release reach the host as one touch. Window coordinates go
 * through the screen's mapping to host points, and clipboard text takes the same path as typed
 * text.
 */
#include "kit/host/DesktopHostInput.h"

#include <SDL_clipboard.h>
#include <SDL_events.h>
#include <SDL_stdinc.h>

#include <memory>

#include "kit/host/DesktopHostScreen.h"
#include "kit/host/Host.h"

namespace kit {

void DesktopHostInput::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      // A second left press while one is already held is ignored, so a touch never begins twice
      // before it ends.
      if (event.button.button == SDL_BUTTON_LEFT && !pressed_) {
        pressed_ = true;
        lastLocation_ = pointAt(event.button.x, event.button.y);
        host_.touchBegan(lastLocation_);
      }
      break;
    case SDL_MOUSEMOTION:
      // Motion with no button held sends nothing.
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
        case SDLK_v:
          if (event.key.keysym.mod & KMOD_CTRL) pasteClipboard();
          break;
        case SDLK_INSERT:
          if (event.key.keysym.mod & KMOD_SHIFT) pasteClipboard();
          break;
        default: break;
      }
      break;
    default: break;
  }
}

void DesktopHostInput::cancelPress() {
  // The touch is reported at the last location seen, since a cancel brings no new position.
  if (!pressed_) return;
  pressed_ = false;
  host_.touchCancelled(lastLocation_);
}

void DesktopHostInput::pasteClipboard() {
  // A paste arrives as typing does, so a field keeps only what its keypad can type.
  const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
  if (text && *text) host_.insertText(text.get());
}

// For example, a window 750 pixels wide over a host 375 points wide maps x = 300 to 150.
Point DesktopHostInput::pointAt(int x, int y) const { return screen_.pointAt(x, y, host_.size()); }

}  // namespace kit
