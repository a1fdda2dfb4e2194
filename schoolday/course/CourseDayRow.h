#pragma once

#include "schoolday/course/CourseDay.h"

// One day of a course week: its card with the morning's and the afternoon's courses and, when the
// day has one, its parent-child task. Measured from the day alone.
class CourseDayRow {
 public:
  static constexpr const char* noCourses = "暂无课程安排";
  static constexpr int coursesFontSize = 15;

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

 private:
  CourseDayRow() = delete;
};
