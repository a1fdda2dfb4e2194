#pragma once

#include <cstdint>

#include "kit/ui/Button.h"

// A button that carries the number its owner needs when it is tapped: a photo's index in its
// list, a row number.
class PmrButton : public kit::Button {
 public:
  using kit::Button::Button;

  std::int32_t ids = 0;
};
