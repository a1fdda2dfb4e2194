#include "feeds/grow/GrowCellMedia.h"

#include "feeds/PostMedia.h"

double GrowCellMedia::fill(kit::View& area, const kit::Value& piclist, double width,
                           const std::function<void(int)>& photoTapped, const std::function<void()>& videoTapped) {
  const PostMediaLayout layout{.columnX = 62, .tileSide = tileSide(width), .maxTiles = 0, .gapUnderVideo = 0};
  return PostMedia::fill(area, piclist, width, layout, photoTapped, videoTapped);
}
