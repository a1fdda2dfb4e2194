#pragma once

#include <memory>
#include <string>

#include "kit/foundation/Device.h"
#include "kit/gfx/Color.h"
#include "kit/gfx/Image.h"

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

// A bundle image of a field or button, stretched to any size by its rounded corners.
inline std::shared_ptr<kit::Image> stretched(const std::string& name) {
  const auto image = kit::Image::named(name);
  return image ? image->stretchable(10, 10) : nullptr;
}

}  // namespace request_form
