#pragma once

#include "kit/gfx/Canvas.h"

namespace bundle_images {

// The application's mark: a house with a sprout in its doorway, filling the square `box`.
void drawLogo(kit::Canvas& canvas, kit::Rect box, kit::Color house, kit::Color sprout);

// The mark in brand blue on a white rounded tile, as the login screen and launch images show it.
void drawLogoTile(kit::Canvas& canvas, kit::Rect box);

}  // namespace bundle_images
