#pragma once

#include <memory>
#include <string>

#include "schoolday/course/CourseDay.h"

namespace kit {
class View;
}

// One day of a course week: its card with the morning's and the afternoon's courses and, when the
// day has one, its parent-child task.
class CourseDayRow {
 public:
  // Where the card's parts go at a width, the half days' courses measured.
  struct Layout {
    double width = 0;
    double morningHeight = 0;
    double afternoonHeight = 0;
    bool hasTask = false;
    double cardHeight = 0;
    double height = 0;
  };

  static Layout layout(const CourseDay& day, double width, bool firstRow);
  static std::shared_ptr<kit::View> build(const CourseDay& day, const Layout& layout, bool firstRow,
                                          const std::string& today);

 private:
  CourseDayRow() = delete;
};
