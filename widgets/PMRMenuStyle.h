#pragma once

#include "kit/gfx/Color.h"
#include "kit/gfx/Font.h"

// The look the popup menu's class-wide settings give the next menu shown.
struct PMRMenuStyle {
  kit::Color tintColor = kit::Color::rgb(0.267 * 255, 0.303 * 255, 0.335 * 255);
  kit::Font titleFont = kit::Font::system(15);
  int backgrounColorEffect = 0;  // 1 darkens the gradient's end
  bool hasShadow = false;
};
