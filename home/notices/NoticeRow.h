#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "kit/gfx/Geometry.h"

class NoticeModel;

namespace kit {
class View;
}

// One row of the notice list: the date badge on a timeline, publisher, title, time and read state.
class NoticeRow {
 public:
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
  // The row's container at (0, 0, width, its height); `today` is "yyyy-MM-dd".
  static std::shared_ptr<kit::View> build(const NoticeModel& notice, const Layout& layout, const std::string& today);

 private:
  NoticeRow() = delete;
};
