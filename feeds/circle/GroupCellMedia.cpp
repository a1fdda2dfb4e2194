#include "feeds/circle/GroupCellMedia.h"

#include "feeds/PostMedia.h"

double GroupCellMedia::fill(kit::View& area, const kit::Value& piclist, double width,
                            const std::function<void(int)>& photoTapped, const std::function<void()>& videoTapped) {
  return PostMedia::fill(area, piclist, width, layout(width), photoTapped, videoTapped);
}

double GroupCellMedia::height(const kit::Value& piclist, double width) {
  return PostMedia::height(piclist, width, layout(width));
}
