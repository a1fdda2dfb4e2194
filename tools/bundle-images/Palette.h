/*
 * Holds the colour constants shared by the bundled images. They are inline constexpr, so every
 * file that includes this header uses a single definition.
 */
#pragma once

#include "kit/gfx/Color.h"

namespace bundle_images {

// The brand blue of navigation bars and selected tabs, and the shades drawn around it.
inline constexpr kit::Color kBrand = kit::Color::rgb(78, 157, 254);
inline constexpr kit::Color kBrandLight = kit::Color::rgb(120, 183, 255);
inline constexpr kit::Color kBrandDeep = kit::Color::rgb(44, 118, 232);
inline constexpr kit::Color kBrandMist = kit::Color::rgb(226, 238, 255);
inline constexpr kit::Color kGuideBlue = kit::Color::rgb(0, 40, 150);

inline constexpr kit::Color kWhite = kit::Color::whiteColor();
// Marks a notice as already read.
inline constexpr kit::Color kTabGrey = kit::Color::rgb(146, 146, 146);
// Outlines the unchecked box and draws the mailbox clock.
inline constexpr kit::Color kArrowGrey = kit::Color::rgb(190, 190, 190);
inline constexpr kit::Color kSeparator = kit::Color::rgb(224, 224, 224);
inline constexpr kit::Color kPlaceholderFill = kit::Color::rgb(238, 238, 238);
inline constexpr kit::Color kPlaceholderGlyph = kit::Color::rgb(200, 200, 200);
inline constexpr kit::Color kWarningRed = kit::Color::rgb(238, 84, 84);

}  // namespace bundle_images
