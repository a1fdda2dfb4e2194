#include "kit/ui/Keyboard.h"

namespace kit {

Value valueFromRect(const Rect& rect) {
  return Value{{"x", rect.x()}, {"y", rect.y()}, {"width", rect.width()}, {"height", rect.height()}};
}

Rect rectFromValue(const Value& value) {
  auto number = [&](const char* key) {
    return value.is_object() && value.contains(key) && value[key].is_number() ? value[key].get<double>() : 0.0;
  };
  return {number("x"), number("y"), number("width"), number("height")};
}

}  // namespace kit
