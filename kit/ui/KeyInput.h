#pragma once

#include <string>

#include "kit/ui/KeyboardType.h"

namespace kit {

// What a first responder that takes typed text implements: the window hands it the host's
// text events and pastes. Return arrives as insertText("\n").
class KeyInput {
 public:
  virtual ~KeyInput() = default;

  // Typed or pasted text, less what the keypad of keyboardType() cannot type; nothing arrives
  // when nothing is left. Return passes whatever the keypad.
  void insertText(const std::string& text);
  // Removes one code point before the caret, never part of one.
  virtual void deleteBackward() = 0;
  virtual bool hasText() const = 0;
  virtual KeyboardType keyboardType() const { return KeyboardType::defaultType; }

 protected:
  // Text the keypad can type.
  virtual void insertTypedText(const std::string& text) = 0;
};

}  // namespace kit
