#pragma once

#include <cstddef>

#include "kit/gfx/Geometry.h"

class NoticeModel;

// One row of the notice list: the date badge on a timeline, publisher, title, time and read state.
// Measured from the notice alone.
class NoticeRow {
 public:
  static constexpr int titleFontSize = 15;

  // Where the row's parts go at a width, its title measured.
  struct Layout {
    double width = 0;
    kit::Rect title;
    double footerTop = 0;  // the line of the time and the read state
    double height = 0;
  };

  static Layout layout(const NoticeModel& notice, double width);
  // What the layout reads of the notice.
  static std::size_t revision(const NoticeModel& notice);

 private:
  NoticeRow() = delete;
};
