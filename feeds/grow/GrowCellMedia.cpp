/*
 * Adapts PostMedia to the growth cell's text column. fill and height build the same layout for a
 * width, so height matches what fill lays out; on a 375 screen the tiles are 96 wide.
 */
#include "feeds/grow/GrowCellMedia.h"

#include "feeds/PostMedia.h"

double GrowCellMedia::fill(kit::View& area, const kit::Value& piclist, double width,
                           const std::function<void(int)>& photoTapped, const std::function<void()>& videoTapped) {
  return PostMedia::fill(area, piclist, width, layout(width), photoTapped, videoTapped);
}

double GrowCellMedia::height(const kit::Value& piclist, double width) {
  return PostMedia::height(piclist, width, layout(width));
}
