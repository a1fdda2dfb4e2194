#include "schoolday/course/CourseDayRow.h"

#include <string>

#include "app/frame/BaseViewController.h"
#include "core/helpers/FuncPublic.h"
#include "kit/gfx/Font.h"
#include "kit/ui/Label.h"
#include "kit/ui/View.h"
#include "schoolday/week/WeekRows.h"
#include "widgets/WrappedText.h"

namespace {

constexpr kit::Color kDayTextColor = kit::Color::rgb(88, 88, 88);

constexpr int kCoursesFontSize = 15;
constexpr const char* kNoCourses = "暂无课程安排";

double coursesHeight(const std::string& courses, double width) {
  return wrappedTextHeight(courses.empty() ? kNoCourses : courses, kit::Font::system(kCoursesFontSize), width - 130);
}

// A half day at `top` in the card: its picture, its title and its courses, `height` high.
void addHalfDay(const std::shared_ptr<kit::View>& card, const char* title, const std::string& courses,
                const std::string& picture, const char* placeholder, double top, double width, double height) {
  FuncPublic::createImagePath(card, picture, std::string(placeholder), {20, top, 40, 40}, true);
  FuncPublic::createLabel(card, title, {70, top, 100, 18}, 15, false, kit::TextAlignment::left, 1, 0, kDayTextColor);
  FuncPublic::createLabel(card, courses.empty() ? kNoCourses : courses, {70, top + 22, width - 130, height},
                          kCoursesFontSize, false, kit::TextAlignment::left, 0, 0,
                          courses.empty() ? kit::Color::lightGrayColor() : kDayTextColor);
}

}  // namespace

CourseDayRow::Layout CourseDayRow::layout(const CourseDay& day, double width, bool firstRow) {
  const double morning = coursesHeight(day.shang, width);
  const double afternoon = coursesHeight(day.xia, width);
  const bool hasTask = day.homework.has_value();
  const double cardHeight = 108 + morning + afternoon + (hasTask ? 38 : 8);
  return {width, morning, afternoon, hasTask, cardHeight, WeekRows::dayRowHeight(cardHeight, firstRow)};
}

std::shared_ptr<kit::View> CourseDayRow::build(const CourseDay& day, const Layout& layout, bool firstRow,
                                               const std::string& today) {
  const double w = layout.width;
  const auto dayRow = WeekRows::day(day.date, w, firstRow, today);
  const auto& card = dayRow.card;
  const double morning = layout.morningHeight;
  addHalfDay(card, "上午", day.shang, day.shang_img, "c_shang", 38, w, morning);
  FuncPublic::createImageView(card, "line", {20, 68 + morning, w - 80, 1});
  addHalfDay(card, "下午", day.xia, day.xia_img, "c_xia", 78 + morning, w, layout.afternoonHeight);
  const double tasksTop = 108 + morning + layout.afternoonHeight;
  if (layout.hasTask) {
    FuncPublic::createImageView(card, "line", {20, tasksTop, w - 80, 1});
    FuncPublic::createLabel(card, "亲子任务：", {20, tasksTop + 10, 70, 16}, 13, false, kit::TextAlignment::left, 1, 0,
                            BaseViewController::brandColor);
    FuncPublic::createLabel(card, day.homework.value_or(""), {85, tasksTop + 10, w - 145, 16}, 13, false,
                            kit::TextAlignment::left, 1, 0, kit::Color::grayColor());
  }
  WeekRows::finishDay(dayRow, layout.cardHeight, firstRow);
  return dayRow.row;
}
