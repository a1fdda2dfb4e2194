#pragma once

#include "kit/foundation/Device.h"
#include "kit/gfx/Color.h"

// The sizes the leave and pick-up forms share: their rows are taller on screens wider than 320.
namespace request_form {

inline bool isWide() { return kit::Device::screenWidth() > 320; }
inline double rowHeight() { return isWide() ? 48 : 44; }
// Where the second row starts, and how far below a row the next one starts.
inline double secondRowY() { return isWide() ? 193 : 189; }
inline double rowStep() { return isWide() ? 53 : 49; }
inline double submitStep() { return isWide() ? 73 : 69; }
inline constexpr kit::Color background = kit::Color::rgb(243, 243, 243);
inline constexpr kit::Color valueColor = kit::Color::rgb(88, 88, 88);

}  // namespace request_form
