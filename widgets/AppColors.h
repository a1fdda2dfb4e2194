#pragma once

#include "kit/gfx/Color.h"

// Colours that mean the same thing on every screen; the bars' brand colour stays with the screen frame.
namespace app_colors {

// Unread counts and the red dots that mark something new.
inline constexpr kit::Color badgeColor = kit::Color::rgb(236, 62, 62);

}  // namespace app_colors
