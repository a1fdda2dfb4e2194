#pragma once

#include <string>

namespace kit {

// What a first responder that takes typed text implements: the window hands it the host's
// text events. Return arrives as insertText("\n").
class KeyInput {
 public:
  virtual ~KeyInput() = default;
  virtual void insertText(const std::string& text) = 0;
  // Removes one code point before the caret, never part of one.
  virtual void deleteBackward() = 0;
  virtual bool hasText() const = 0;
};

}  // namespace kit
