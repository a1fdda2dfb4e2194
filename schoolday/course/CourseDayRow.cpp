#include "schoolday/course/CourseDayRow.h"

#include "app/frame/BaseViewController.h"
#include "core/helpers/FuncPublic.h"
#include "kit/ui/Label.h"
#include "kit/ui/View.h"
#include "schoolday/week/WeekRows.h"

namespace {

constexpr kit::Color kDayTextColor = kit::Color::rgb(88, 88, 88);

// A half day at `top` in the card: its picture, its title and its courses; answers the courses'
// height.
double addHalfDay(const std::shared_ptr<kit::View>& card, const kit::Value& day, const char* title, const char* text,
                  const char* picture, const char* placeholder, double top, double width) {
  FuncPublic::createImagePath(card, day.value(picture, kit::Value()), std::string(placeholder), {20, top, 40, 40},
                              true);
  FuncPublic::createLabel(card, title, {70, top, 100, 18}, 15, false, kit::TextAlignment::left, 1, 0, kDayTextColor);
  const std::string courses = FuncPublic::objTostr(day.value(text, kit::Value()));
  const double textWidth = width - 130;
  auto label = FuncPublic::createLabel(card, courses.empty() ? "暂无课程安排" : courses, {70, top + 22, textWidth, 0},
                                       15, false, kit::TextAlignment::left, 0, 0,
                                       courses.empty() ? kit::Color::lightGrayColor() : kDayTextColor);
  const double height = label->sizeThatFits({textWidth, 0}).height;
  label->setFrame({70, top + 22, textWidth, height});
  return height;
}

}  // namespace

std::shared_ptr<kit::View> CourseDayRow::build(const kit::Value& day, double width, bool firstRow,
                                               const std::string& today) {
  const double w = width;
  const auto dayRow = WeekRows::day(day, w, firstRow, today);
  const auto& card = dayRow.card;
  const double morning = addHalfDay(card, day, "上午", "shang", "shang_img", "c_shang", 38, w);
  FuncPublic::createImageView(card, "line", {20, 68 + morning, w - 80, 1});
  const double afternoon = addHalfDay(card, day, "下午", "xia", "xia_img", "c_xia", 78 + morning, w);
  const double tasksTop = 108 + morning + afternoon;
  const kit::Value homework = day.value("homework", kit::Value());
  const bool hasTask = homework.is_object() && !homework.empty();
  if (hasTask) {
    FuncPublic::createImageView(card, "line", {20, tasksTop, w - 80, 1});
    FuncPublic::createLabel(card, "亲子任务：", {20, tasksTop + 10, 70, 16}, 13, false, kit::TextAlignment::left, 1, 0,
                            BaseViewController::brandColor);
    FuncPublic::createLabel(card, homework.value("content", kit::Value()), {85, tasksTop + 10, w - 145, 16}, 13, false,
                            kit::TextAlignment::left, 1, 0, kit::Color::grayColor());
  }
  WeekRows::finishDay(dayRow, tasksTop + (hasTask ? 38 : 8), firstRow);
  return dayRow.row;
}
