#pragma once

namespace kit {

// Seconds between the frames of the kit's own motion (animations, scrolling, wheels): the display's 60 Hz.
inline constexpr double frameInterval = 1.0 / 60;

}  // namespace kit
