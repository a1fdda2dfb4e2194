/*
 * Measures one course day's card from the day alone. Each half day's courses are wrapped in the
 * courses font at the row width less 130, and WeekRows turns the card height into the row height.
 */
#include "schoolday/course/CourseDayRow.h"

#include <string>

#include "kit/gfx/Font.h"
#include "schoolday/week/WeekRows.h"
#include "widgets/WrappedText.h"

namespace {

double coursesHeight(const std::string& courses, double width) {
  // An empty half day is measured as the noCourses text, so its card keeps room for that line
  // rather than collapsing.
  return wrappedTextHeight(courses.empty() ? CourseDayRow::noCourses : courses,
                           kit::Font::system(CourseDayRow::coursesFontSize), width - 130);
}

}  // namespace

CourseDayRow::Layout CourseDayRow::layout(const CourseDay& day, double width, bool firstRow) {
  const double morning = coursesHeight(day.shang, width);
  const double afternoon = coursesHeight(day.xia, width);
  const bool hasTask = day.homework.has_value();
  // Fixed parts plus both measured halves, with 38 more when there is a task and 8 otherwise; e.g.
  // halves 20 and 40 with a task give 108+20+40+38 = 206.
  const double cardHeight = 108 + morning + afternoon + (hasTask ? 38 : 8);
  return {width, morning, afternoon, hasTask, cardHeight, WeekRows::dayRowHeight(cardHeight, firstRow)};
}
