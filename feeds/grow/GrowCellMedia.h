#pragma once

#include <functional>

#include "feeds/PostMedia.h"
#include "kit/foundation/Value.h"

namespace kit {
class View;
}

// The media area of a growth record: every photo, three to a row, or the still of its video under
// a play button. Fills `area` (emptied first) for a screen `width` wide and answers its height.
struct GrowCellMedia {
  static double fill(kit::View& area, const kit::Value& piclist, double width,
                     const std::function<void(int tile)>& photoTapped, const std::function<void()>& videoTapped);
  // The height fill() answers, from the list alone.
  static double height(const kit::Value& piclist, double width);
  // The side of one photo tile in the text column of a screen `width` wide.
  static double tileSide(double width) { return (width - 77 - 10) / 3; }

 private:
  static PostMediaLayout layout(double width) {
    return PostMediaLayout{.columnX = 62, .tileSide = tileSide(width), .maxTiles = 0, .gapUnderVideo = 0};
  }
};
