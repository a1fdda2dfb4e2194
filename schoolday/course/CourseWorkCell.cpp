/*
 * Lays out one task row: a date line, then a white card with the task text, teacher, submit button
 * and a grid of task photos, and under it the user's answer box and the teacher's review. Views
 * are built once in the constructor and only repositioned, filled or hidden in show, using heights
 * worked out in CourseWorkRow's layout. Button and photo taps go through a shared Actions object
 * that show replaces on each reuse.
 */
#include "schoolday/course/CourseWorkCell.h"

#include <cstddef>
#include <utility>

#include "core/helpers/FuncPublic.h"
#include "feeds/FeedsApi.h"
#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/View.h"
#include "schoolday/course/CourseWork.h"
#include "schoolday/week/SchoolWeekApi.h"

namespace {

constexpr kit::Color kWorkTextColor = kit::Color::rgb(88, 88, 88);
constexpr kit::Color kQuietColor = kit::Color::rgb(164, 164, 164);
constexpr const char* kWorkThumbnailSuffix = "@200h_200w_1e_2o";
constexpr double kStarSpacing = 18;

// Rows of three square thumbnails from (left, top).
ThumbnailGrid::FrameOf threeToALine(double left, double top, double side) {
  // Index i goes to column i % 3 and row i / 3, with 8 across and 10 down between squares; e.g. i
  // = 4 sits one square right and one down.
  return [left, top, side](std::size_t i) {
    return kit::Rect{left + static_cast<double>(i % 3) * (side + 8), top + static_cast<double>(i / 3) * (side + 10),
                     side, side};
  };
}

// A button action that runs the cell's current action of that kind.
template <typename Pick>
kit::Control::Action runs(const std::shared_ptr<CourseWorkRow::Actions>& actions, Pick pick) {
  // The buttons capture the shared Actions, so they run whatever show installed last, and an empty
  // action is skipped.
  return [actions, pick](kit::Control&) {
    if (const auto& action = pick(*actions)) action();
  };
}

}  // namespace

// The photo grids are given card_ and answerBox_ as their parents, so both views must be built
// before the grids.
CourseWorkCell::CourseWorkCell(kit::TableViewCellStyle style, std::string reuseIdentifier)
    : kit::TableViewCell(style, std::move(reuseIdentifier)),
      actions_(std::make_shared<CourseWorkRow::Actions>()),
      card_(std::make_shared<kit::View>(kit::Rect{})),
      taskPictures_(card_),
      answerBox_(std::make_shared<kit::View>(kit::Rect{})),
      answerPictures_(answerBox_) {
  setBackgroundColor(kit::Color::clearColor());
  const auto& content = contentView();
  content->setBackgroundColor(kit::Color::clearColor());
  date_ =
      FuncPublic::createLabel(content, "", {}, 13, false, kit::TextAlignment::center, 1, 0, kit::Color::grayColor());
  card_->setBackgroundColor(kit::Color::whiteColor());
  card_->setCornerRadius(5);
  card_->setBorderWidth(1);
  card_->setBorderColor(kit::Color::rgb(230, 230, 230));
  card_->setClipsToBounds(true);
  content->addSubview(card_);

  content_ = FuncPublic::createLabel(card_, "", {}, CourseWorkRow::taskFontSize, false, kit::TextAlignment::left, 0, 0,
                                     kWorkTextColor);
  teacher_ = FuncPublic::createLabel(card_, "", {}, 13, false, kit::TextAlignment::left, 1, 0, kQuietColor);
  submit_ =
      FuncPublic::createButton(card_, "写作业", "green_btn", FuncPublic::ButtonKind::backgroundImage, {},
                               runs(actions_, [](const CourseWorkRow::Actions& actions) { return actions.submit; }), 0,
                               kit::Color::whiteColor(), 11);

  answerMark_ = FuncPublic::createImageView(card_, "icon_up", {});
  answerBox_->setBackgroundColor(kit::Color::rgb(243, 243, 243));
  card_->addSubview(answerBox_);
  answerTime_ = FuncPublic::createLabel(answerBox_, "", {}, 13, false, kit::TextAlignment::left, 1, 0, kQuietColor);
  deleteAnswer_ = FuncPublic::createButton(
      answerBox_, "", "icon_delete", FuncPublic::ButtonKind::backgroundImage, {},
      runs(actions_, [](const CourseWorkRow::Actions& actions) { return actions.deleteAnswer; }), 0, std::nullopt, 0);
  answerText_ = FuncPublic::createLabel(answerBox_, "", {}, CourseWorkRow::answerFontSize, false,
                                        kit::TextAlignment::left, 0, 0, kWorkTextColor);
  starsTitle_ = FuncPublic::createLabel(card_, "五角星：", {}, 13, false, kit::TextAlignment::left, 1, 0, kQuietColor);
  review_ = FuncPublic::createLabel(card_, "", {}, CourseWorkRow::answerFontSize, false, kit::TextAlignment::left, 0, 0,
                                    kQuietColor);
}

void CourseWorkCell::show(const CourseWork& work, const CourseWorkRow::Layout& layout, CourseWorkRow::Actions actions) {
  *actions_ = std::move(actions);
  const double width = layout.width;
  // The card is inset 20 on each side of the row.
  const double w = width - 40;
  date_->setText(FuncPublic::objTostr(FuncPublic::strToDate(work.date(), "yyyy-MM-dd")));
  date_->setFrame({0, 5, width, 20});
  card_->setFrame({20, 30, w, layout.cardHeight});

  content_->setText(FuncPublic::objTostr(work.content()));
  content_->setFrame({15, 10, w - 30, layout.contentHeight});
  // The teacher line sits 10 below the task text.
  const double y = 10 + layout.contentHeight + 10;
  teacher_->setText("发布：" + work.teacher_name());
  teacher_->setFrame({15, y, w - 30, 18});
  // The submit button sits at the card's right and is raised 2 to line up with the teacher line.
  submit_->setFrame({w - 55, y - 2, 40, 22});
  // A side of (w - 46) / 3 leaves 15 at each edge and two 8 gaps, e.g. w = 335 gives about 96.3.
  taskPictures_.show(FeedsApi::mediaPaths(work.piclist()), kWorkThumbnailSuffix,
                     threeToALine(15, layout.taskPicturesTop, (w - 46) / 3), actions_->taskPhoto);
  showAnswer(work, layout);
}

void CourseWorkCell::showAnswer(const CourseWork& work, const CourseWorkRow::Layout& layout) {
  const double w = layout.width - 40;
  const auto answer = SchoolWeekApi::homeworkAnswer(work.replay());
  // A review is only shown when there is an answer to hang it on.
  const bool reviewed = answer && work.isReviewed();
  submit_->setHidden(answer.has_value());
  answerMark_->setHidden(!answer);
  answerBox_->setHidden(!answer);
  starsTitle_->setHidden(!reviewed);
  review_->setHidden(!reviewed);
  // Runs before the early return, so a task without an answer hides every star left from an
  // earlier row.
  showStars(reviewed ? CourseWork::starCount(answer->score) : 0, layout.reviewTop);
  if (!answer) return;

  const double top = layout.answerTop;
  answerMark_->setFrame({37, top - 6, 14, 6});
  answerBox_->setFrame({15, top, w - 30, layout.answerHeight});
  answerTime_->setText(FuncPublic::objTostr(answer->add_time));
  answerTime_->setFrame({10, 8, w - 90, 16});
  deleteAnswer_->setFrame({w - 70, 8, 40, 18});
  // An answer can be deleted only until it is reviewed.
  deleteAnswer_->setHidden(reviewed);
  const std::string& text = answer->hand_content;
  answerText_->setHidden(text.empty());
  answerText_->setText(FuncPublic::objTostr(text));
  answerText_->setFrame({10, 31, w - 50, layout.answerTextHeight});
  // The box is w - 30 wide with 10 margins inside, so thumbnails are (w - 66) / 3.
  answerPictures_.show(answer->pictures, kWorkThumbnailSuffix, threeToALine(10, layout.answerPicturesTop, (w - 66) / 3),
                       actions_->answerPhoto);
  if (!reviewed) return;

  starsTitle_->setFrame({15, layout.reviewTop, w - 30, 21});
  review_->setText(FuncPublic::objTostr(CourseWorkRow::reviewText(*answer)));
  // The review text sits 26 under the stars line.
  review_->setFrame({15, layout.reviewTop + 26, w - 30, layout.reviewHeight});
}

void CourseWorkCell::showStars(int count, double top) {
  const auto shown = static_cast<std::size_t>(count);
  while (stars_.size() < shown) stars_.push_back(FuncPublic::createImageView(card_, "star", {}));
  for (std::size_t star = 0; star < stars_.size(); ++star) {
    stars_[star]->setHidden(star >= shown);
    // Stars start at x = 65 and step 18, e.g. the third at 65 + 36 = 101.
    stars_[star]->setFrame({65 + kStarSpacing * static_cast<double>(star), top + 3, 15, 15});
  }
}
