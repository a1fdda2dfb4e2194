/*
 * A table cell for one task of the task page. `show` is handed three things from CourseWorkRow:
 * the task, the Layout measured for it, and the Actions its buttons and pictures call. The views
 * below hold the task's date, text, teacher and pictures, then the answer's box with its time,
 * delete button, text and pictures, then the stars and the review.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kit/ui/TableViewCell.h"
#include "schoolday/course/CourseWorkRow.h"
#include "schoolday/week/ThumbnailGrid.h"

namespace kit {
class Button;
class ImageView;
class Label;
class View;
}  // namespace kit

// A task of the task page, laid out by CourseWorkRow.
class CourseWorkCell : public kit::TableViewCell {
 public:
  // The identifier tables reuse these cells under. Inside the constructor it is shadowed by the
  // parameter of the same name.
  static constexpr const char* reuseIdentifier = "CourseWork";

  CourseWorkCell(kit::TableViewCellStyle style, std::string reuseIdentifier);

  void show(const CourseWork& work, const CourseWorkRow::Layout& layout, CourseWorkRow::Actions actions);

 private:
  void showAnswer(const CourseWork& work, const CourseWorkRow::Layout& layout);
  void showStars(int count, double top);

  std::shared_ptr<CourseWorkRow::Actions> actions_;
  std::shared_ptr<kit::Label> date_;
  std::shared_ptr<kit::View> card_;
  std::shared_ptr<kit::Label> content_;
  std::shared_ptr<kit::Label> teacher_;
  std::shared_ptr<kit::Button> submit_;
  ThumbnailGrid taskPictures_;
  std::shared_ptr<kit::ImageView> answerMark_;
  std::shared_ptr<kit::View> answerBox_;
  std::shared_ptr<kit::Label> answerTime_;
  std::shared_ptr<kit::Button> deleteAnswer_;
  std::shared_ptr<kit::Label> answerText_;
  ThumbnailGrid answerPictures_;
  std::shared_ptr<kit::Label> starsTitle_;
  std::vector<std::shared_ptr<kit::ImageView>> stars_;
  std::shared_ptr<kit::Label> review_;
};
