#pragma once

#include <functional>
#include <memory>

namespace kit {
class Row;
class View;
}  // namespace kit

// One record of the child's album on its time line: the marker, the day of the month, the month
// and time, the text and the photos or video still. Built for a screen width; its frame's height
// is the row's.
struct GrowAlbumRow {
  static std::shared_ptr<kit::View> build(const kit::Row& record, double width,
                                          const std::function<void(int tile)>& photoTapped,
                                          const std::function<void()>& videoTapped);
};
