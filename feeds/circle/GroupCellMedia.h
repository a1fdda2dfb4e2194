#pragma once

#include <functional>
#include <memory>

#include "feeds/PostMedia.h"
#include "kit/foundation/Value.h"

namespace kit {
class View;
}

// The media area of a circle post: up to nine photo tiles, or the still of its video under a
// play button. Fills `area` (emptied first) for a screen `width` wide and answers its height.
struct GroupCellMedia {
  static constexpr int maxTiles = 9;

  static double fill(kit::View& area, const kit::Value& piclist, double width,
                     const std::function<void(int tile)>& photoTapped, const std::function<void()>& videoTapped);
  // The height fill() answers, from the list alone.
  static double height(const kit::Value& piclist, double width);
  // The side of one photo tile.
  static double tileSide(double width) { return (width - 105) / 3; }

 private:
  static PostMediaLayout layout(double width) {
    return PostMediaLayout{.columnX = 60, .tileSide = tileSide(width), .maxTiles = maxTiles, .gapUnderVideo = 10};
  }
};
