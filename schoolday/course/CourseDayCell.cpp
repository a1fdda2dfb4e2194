/*
 * A table cell that draws one CourseDay on a card. The card holds a morning half and an afternoon
 * half, each with a picture, a title and the courses text, separated by a line, plus an optional
 * task row under a second line. The constructor creates every view once, and show places them from
 * the heights in the passed layout, so one reused cell can serve days of any length.
 */
#include "schoolday/course/CourseDayCell.h"

#include <utility>

#include "app/frame/BaseViewController.h"
#include "core/helpers/FuncPublic.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "widgets/RowCell.h"

namespace {

constexpr kit::Color kDayTextColor = kit::Color::rgb(88, 88, 88);
constexpr const char* kMorningPlaceholder = "c_shang";
constexpr const char* kAfternoonPlaceholder = "c_xia";

}  // namespace

CourseDayCell::CourseDayCell(kit::TableViewCellStyle style, std::string reuseIdentifier)
    : kit::TableViewCell(style, std::move(reuseIdentifier)), card_(contentView()) {
  setBackgroundColor(kit::Color::clearColor());
  contentView()->setBackgroundColor(kit::Color::clearColor());
  const auto& card = card_.card();
  morning_ = addHalfDay("上午", kMorningPlaceholder);
  middleLine_ = FuncPublic::createImageView(card, "line", {});
  afternoon_ = addHalfDay("下午", kAfternoonPlaceholder);
  taskLine_ = FuncPublic::createImageView(card, "line", {});
  taskTitle_ = FuncPublic::createLabel(card, "亲子任务：", {}, 13, false, kit::TextAlignment::left, 1, 0,
                                       BaseViewController::brandColor);
  task_ = FuncPublic::createLabel(card, "", {}, 13, false, kit::TextAlignment::left, 1, 0, kit::Color::grayColor());
}

void CourseDayCell::HalfDay::show(const std::string& text, const std::string& path, double top, double width,
                                  double height) const {
  showImagePath(*picture, path, placeholder);
  picture->setFrame({20, top, 40, 40});
  title->setFrame({70, top, 100, 18});
  // An empty courses text shows CourseDayRow::noCourses in light gray.
  courses->setText(text.empty() ? CourseDayRow::noCourses : FuncPublic::objTostr(text));
  courses->setTextColor(text.empty() ? kit::Color::lightGrayColor() : kDayTextColor);
  courses->setFrame({70, top + 22, width - 130, height});
}

CourseDayCell::HalfDay CourseDayCell::addHalfDay(const char* title, const char* placeholder) {
  const auto& card = card_.card();
  return {FuncPublic::createImagePath(card, "", std::string(placeholder), {}, true),
          FuncPublic::createLabel(card, title, {}, 15, false, kit::TextAlignment::left, 1, 0, kDayTextColor),
          FuncPublic::createLabel(card, "", {}, CourseDayRow::coursesFontSize, false, kit::TextAlignment::left, 0, 0,
                                  kDayTextColor),
          placeholder};
}

void CourseDayCell::show(const CourseDay& day, const CourseDayRow::Layout& layout, bool firstRow,
                         const std::string& today) {
  const double w = layout.width;
  card_.show(day.date, w, firstRow, today, layout.cardHeight);
  const double morning = layout.morningHeight;
  // Example with a 36-point morning and an 18-point afternoon: the middle line sits at 104, the
  // afternoon at 114 and the task line at 162.
  morning_.show(day.shang, day.shang_img, 38, w, morning);
  middleLine_->setFrame({20, 68 + morning, w - 80, 1});
  afternoon_.show(day.xia, day.xia_img, 78 + morning, w, layout.afternoonHeight);
  const double tasksTop = 108 + morning + layout.afternoonHeight;
  for (const auto& view : {std::shared_ptr<kit::View>(taskLine_), std::shared_ptr<kit::View>(taskTitle_),
                           std::shared_ptr<kit::View>(task_)}) {
    // The views are hidden before the early return, so a reused cell that showed a task loses it
    // for a day without one.
    view->setHidden(!layout.hasTask);
  }
  if (!layout.hasTask) return;
  taskLine_->setFrame({20, tasksTop, w - 80, 1});
  taskTitle_->setFrame({20, tasksTop + 10, 70, 16});
  // The text comes from homework, but visibility comes from layout.hasTask, so a task row without
  // homework shows an empty text.
  task_->setText(FuncPublic::objTostr(day.homework.value_or("")));
  task_->setFrame({85, tasksTop + 10, w - 145, 16});
}
