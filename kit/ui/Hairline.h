#pragma once

namespace kit {

// The thinnest line the kit draws between rows and buttons: half a point, one pixel on a 2x screen.
inline constexpr double kHairline = 0.5;

}  // namespace kit
