#include "kit/ui/KeyInput.h"

namespace kit {

void KeyInput::insertText(const std::string& text) {
  if (text == "\n") {
    insertTypedText(text);
    return;
  }
  const std::string typable = typableText(keyboardType(), text);
  if (!typable.empty()) insertTypedText(typable);
}

}  // namespace kit
