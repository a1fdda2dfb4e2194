#include "feeds/circle/GroupCellMedia.h"

#include "feeds/PostMedia.h"

double GroupCellMedia::fill(kit::View& area, const kit::Value& piclist, double width,
                            const std::function<void(int)>& photoTapped, const std::function<void()>& videoTapped) {
  const PostMediaLayout layout{.columnX = 60, .tileSide = tileSide(width), .maxTiles = maxTiles, .gapUnderVideo = 10};
  return PostMedia::fill(area, piclist, width, layout, photoTapped, videoTapped);
}
