#pragma once

#include <memory>
#include <string>

#include "kit/ui/TableViewCell.h"
#include "schoolday/course/CourseDayRow.h"
#include "schoolday/week/WeekDayCard.h"

namespace kit {
class ImageView;
class Label;
}  // namespace kit

// A day of the course week, laid out by CourseDayRow.
class CourseDayCell : public kit::TableViewCell {
 public:
  static constexpr const char* reuseIdentifier = "CourseDay";

  CourseDayCell(kit::TableViewCellStyle style, std::string reuseIdentifier);

  // `today` is "yyyy-MM-dd".
  void show(const CourseDay& day, const CourseDayRow::Layout& layout, bool firstRow, const std::string& today);

 private:
  // A half day's picture, title and courses.
  struct HalfDay {
    std::shared_ptr<kit::ImageView> picture;
    std::shared_ptr<kit::Label> title;
    std::shared_ptr<kit::Label> courses;
    const char* placeholder;

    // At `top` in the card, the courses `height` high.
    void show(const std::string& text, const std::string& path, double top, double width, double height) const;
  };
  HalfDay addHalfDay(const char* title, const char* placeholder);

  WeekDayCard card_;
  HalfDay morning_;
  std::shared_ptr<kit::ImageView> middleLine_;
  HalfDay afternoon_;
  std::shared_ptr<kit::ImageView> taskLine_;
  std::shared_ptr<kit::Label> taskTitle_;
  std::shared_ptr<kit::Label> task_;
};
