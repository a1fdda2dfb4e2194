#pragma once

#include <string>

#include "kit/ui/KeyboardType.h"

namespace kit {

// What a first responder that takes typed text implements: the window hands it the host's
// text events, pastes and the on-screen keyboard's keys. Return arrives as insertText("\n").
class KeyInput {
 public:
  virtual ~KeyInput() = default;

  // Typed or pasted text, less what the keypad of keyboardType() cannot type; nothing arrives
  // when nothing is left. Return passes whatever the keypad.
  void insertText(const std::string& text);
  // Removes one code point before the caret, never part of one.
  virtual void deleteBackward() = 0;
  virtual bool hasText() const = 0;
  // The keypad drawn while editing; the input takes only what it can type.
  KeyboardType keyboardType() const { return keyboardType_; }
  void setKeyboardType(KeyboardType type) { keyboardType_ = type; }
  // What the keyboard's return key reads; what Return does is the input's own.
  ReturnKeyType returnKeyType() const { return returnKeyType_; }
  void setReturnKeyType(ReturnKeyType type) { returnKeyType_ = type; }

 protected:
  // Text the keypad can type.
  virtual void insertTypedText(const std::string& text) = 0;

 private:
  KeyboardType keyboardType_ = KeyboardType::defaultType;
  ReturnKeyType returnKeyType_ = ReturnKeyType::defaultType;
};

}  // namespace kit
