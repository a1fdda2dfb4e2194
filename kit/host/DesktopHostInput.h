#pragma once

#include "kit/gfx/Geometry.h"

union SDL_Event;

namespace kit {

class DesktopHostScreen;
class Host;

// Turns the window's mouse and keyboard events into the host's touches and typing: the left
// button is one finger from press to release (motion between is the finger moving), typed text,
// pasted text (Ctrl+V, Shift+Insert), Return and Backspace go to the first responder. Events that
// are not input are ignored.
class DesktopHostInput {
 public:
  DesktopHostInput(Host& host, const DesktopHostScreen& screen) : host_(host), screen_(screen) {}

  void handle(const SDL_Event& event);
  // The window lost the mouse while pressed: the touch ends as cancelled.
  void cancelPress();

 private:
  Point pointAt(int x, int y) const;
  void pasteClipboard();

  Host& host_;
  const DesktopHostScreen& screen_;
  bool pressed_ = false;
  Point lastLocation_;
};

}  // namespace kit
