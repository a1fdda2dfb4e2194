#pragma once

#include <memory>
#include <string>

class WeekSchedule;

namespace kit {
class View;
class ViewController;
}  // namespace kit

// The one row of a schedule week published as pictures, read from the week's first entry: the
// Monday, the remark and thumbnails (with `thumbnailSuffix`) that open the photo browser over
// `screen` at the picture tapped.
class PictureWeekRow {
 public:
  static std::shared_ptr<kit::View> build(const WeekSchedule& week, double width, const std::string& thumbnailSuffix,
                                          std::weak_ptr<kit::ViewController> screen);

 private:
  PictureWeekRow() = delete;
};
