#pragma once

#include <functional>

#include "kit/foundation/Value.h"

namespace kit {
class View;
}

// Where a cell puts its media: the left edge of its text column, the side of one photo tile, how many
// tiles it shows at most (0: all of them) and the room it leaves under a video still.
struct PostMediaLayout {
  double columnX = 0;
  double tileSide = 0;
  int maxTiles = 0;
  double gapUnderVideo = 0;
};

// The media area of a post: its photos, three to a row, or the still of its video under a play button.
// Fills `area` (emptied first) for a screen `width` wide and answers its height.
struct PostMedia {
  static double fill(kit::View& area, const kit::Value& piclist, double width, const PostMediaLayout& layout,
                     const std::function<void(int tile)>& photoTapped, const std::function<void()>& videoTapped);
  // The height fill() answers for these media, from the list alone.
  static double height(const kit::Value& piclist, double width, const PostMediaLayout& layout);
};
