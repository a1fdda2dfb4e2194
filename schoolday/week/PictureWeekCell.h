#pragma once

#include <memory>
#include <string>

#include "kit/ui/TableViewCell.h"
#include "schoolday/week/ThumbnailGrid.h"

class WeekSchedule;

namespace kit {
class Label;
class View;
class ViewController;
}  // namespace kit

// The one row of a schedule week published as pictures, read from the week's first entry: the
// Monday, and a card with the remark and thumbnails (with `thumbnailSuffix`) that open the photo
// browser over `screen` at the picture tapped.
class PictureWeekCell : public kit::TableViewCell {
 public:
  static constexpr const char* reuseIdentifier = "PictureWeek";

  PictureWeekCell(kit::TableViewCellStyle style, std::string reuseIdentifier);

  // The row's height, measured from the week alone.
  static double height(const WeekSchedule& week, double width);

  void show(const WeekSchedule& week, double width, const std::string& thumbnailSuffix,
            std::weak_ptr<kit::ViewController> screen);

 private:
  std::shared_ptr<kit::Label> monDay_;
  std::shared_ptr<kit::View> card_;
  std::shared_ptr<kit::Label> remark_;
  ThumbnailGrid pictures_;
};
