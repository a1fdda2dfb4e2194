#include "schoolday/course/CourseWorkRow.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/helpers/FuncPublic.h"
#include "feeds/FeedsApi.h"
#include "kit/gfx/Font.h"
#include "kit/ui/Button.h"
#include "kit/ui/Label.h"
#include "kit/ui/View.h"
#include "schoolday/course/CourseWork.h"
#include "schoolday/week/SchoolWeekApi.h"
#include "widgets/RowRevision.h"
#include "widgets/WrappedText.h"

namespace {

constexpr kit::Color kWorkTextColor = kit::Color::rgb(88, 88, 88);
constexpr kit::Color kQuietColor = kit::Color::rgb(164, 164, 164);
constexpr const char* kWorkThumbnailSuffix = "@200h_200w_1e_2o";
constexpr double kStarSpacing = 18;

constexpr int kTaskFontSize = 15;
constexpr int kAnswerFontSize = 13;

double measuredWorkText(const std::string& text, int fontSize, double width) {
  return wrappedTextHeight(text, kit::Font::system(fontSize), width);
}

// The height rows of three square thumbnails take, (side + 10) a row.
double thumbnailsHeight(const std::vector<std::string>& pictures, double side) {
  return std::ceil(static_cast<double>(pictures.size()) / 3) * (side + 10);
}

// Rows of three square thumbnails from `top`.
void addThumbnails(const std::shared_ptr<kit::View>& parent, const std::vector<std::string>& pictures, double left,
                   double top, double side, const std::function<void(std::size_t)>& tapped) {
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const kit::Rect frame{left + static_cast<double>(i % 3) * (side + 8),
                          top + static_cast<double>(i / 3) * (side + 10), side, side};
    const std::string& path = pictures[i];
    FuncPublic::createImagePath(parent, path.empty() ? path : path + kWorkThumbnailSuffix, std::string(), frame, false);
    FuncPublic::createButton(
        parent, "", "", FuncPublic::ButtonKind::backgroundImage, frame,
        [tapped, i](kit::Control&) {
          if (tapped) tapped(i);
        },
        static_cast<int>(i), std::nullopt, 0);
  }
}

std::string reviewText(const HomeworkAnswer& answer) { return answer.teacher_name + "：" + answer.comment; }

kit::Control::Action ignoringSender(const std::function<void()>& action) {
  return [action](kit::Control&) {
    if (action) action();
  };
}

}  // namespace

CourseWorkRow::Layout CourseWorkRow::layout(const CourseWork& work, double width) {
  const double w = width - 40;
  Layout layout;
  layout.width = width;
  layout.contentHeight = measuredWorkText(work.content(), kTaskFontSize, w - 30);
  const auto answer = SchoolWeekApi::homeworkAnswer(work.replay());
  layout.taskPicturesTop = 10 + layout.contentHeight + 10 + (answer ? 0 : 6) + 25;
  double y = layout.taskPicturesTop + thumbnailsHeight(FeedsApi::mediaPaths(work.piclist()), (w - 46) / 3);
  if (answer) {
    layout.answerTop = y;
    const std::string& text = answer->hand_content;
    layout.answerTextHeight = text.empty() ? 0 : measuredWorkText(text, kAnswerFontSize, w - 50);
    layout.answerPicturesTop = text.empty() ? 31 : 31 + layout.answerTextHeight + 6;
    layout.answerHeight =
        (text.empty() ? 31 : 37 + layout.answerTextHeight) + thumbnailsHeight(answer->pictures, (w - 66) / 3);
    y += layout.answerHeight + 10;
    if (work.isReviewed()) {
      layout.reviewTop = y;
      layout.reviewHeight = measuredWorkText(reviewText(*answer), kAnswerFontSize, w - 30);
      y += 26 + layout.reviewHeight + 3;
    }
  }
  layout.cardHeight = y + 5;
  layout.height = layout.cardHeight + 40;
  return layout;
}

std::size_t CourseWorkRow::revision(const CourseWork& work) {
  return RowRevision().add(work.content()).add(work.piclist()).add(work.replay()).value();
}

std::shared_ptr<kit::View> CourseWorkRow::build(const CourseWork& work, const Layout& layout, const Actions& actions) {
  const double width = layout.width;
  const double w = width - 40;
  auto row = std::make_shared<kit::View>(kit::Rect{0, 0, width, layout.height});
  FuncPublic::createLabel(row, FuncPublic::strToDate(work.date(), "yyyy-MM-dd"), {0, 5, width, 20}, 13, false,
                          kit::TextAlignment::center, 1, 0, kit::Color::grayColor());
  auto card = std::make_shared<kit::View>(kit::Rect{20, 30, w, layout.cardHeight});
  card->setBackgroundColor(kit::Color::whiteColor());
  card->setCornerRadius(5);
  card->setBorderWidth(1);
  card->setBorderColor(kit::Color::rgb(230, 230, 230));
  card->setClipsToBounds(true);
  row->addSubview(card);

  FuncPublic::createLabel(card, work.content(), {15, 10, w - 30, layout.contentHeight}, kTaskFontSize, false,
                          kit::TextAlignment::left, 0, 0, kWorkTextColor);
  const double y = 10 + layout.contentHeight + 10;
  FuncPublic::createLabel(card, "发布：" + work.teacher_name(), {15, y, w - 30, 18}, 13, false,
                          kit::TextAlignment::left, 1, 0, kQuietColor);
  const auto answer = SchoolWeekApi::homeworkAnswer(work.replay());
  if (!answer) {
    FuncPublic::createButton(card, "写作业", "green_btn", FuncPublic::ButtonKind::backgroundImage,
                             {w - 55, y - 2, 40, 22}, ignoringSender(actions.submit), 0, kit::Color::whiteColor(), 11);
  }
  addThumbnails(card, FeedsApi::mediaPaths(work.piclist()), 15, layout.taskPicturesTop, (w - 46) / 3,
                actions.taskPhoto);
  if (!answer) return row;

  const double top = layout.answerTop;
  FuncPublic::createImageView(card, "icon_up", {37, top - 6, 14, 6});
  auto box = std::make_shared<kit::View>(kit::Rect{15, top, w - 30, layout.answerHeight});
  box->setBackgroundColor(kit::Color::rgb(243, 243, 243));
  card->addSubview(box);
  FuncPublic::createLabel(box, answer->add_time, {10, 8, w - 90, 16}, 13, false, kit::TextAlignment::left, 1, 0,
                          kQuietColor);
  auto remove = FuncPublic::createButton(box, "", "icon_delete", FuncPublic::ButtonKind::backgroundImage,
                                         {w - 70, 8, 40, 18}, ignoringSender(actions.deleteAnswer), 0, std::nullopt, 0);
  const std::string& text = answer->hand_content;
  if (!text.empty()) {
    FuncPublic::createLabel(box, text, {10, 31, w - 50, layout.answerTextHeight}, kAnswerFontSize, false,
                            kit::TextAlignment::left, 0, 0, kWorkTextColor);
  }
  addThumbnails(box, answer->pictures, 10, layout.answerPicturesTop, (w - 66) / 3, actions.answerPhoto);

  if (work.isReviewed()) {
    const double reviewTop = layout.reviewTop;
    remove->setHidden(true);
    FuncPublic::createLabel(card, "五角星：", {15, reviewTop, w - 30, 21}, 13, false, kit::TextAlignment::left, 1, 0,
                            kQuietColor);
    const int stars = CourseWork::starCount(answer->score);
    for (int star = 0; star < stars; ++star) {
      FuncPublic::createImageView(card, "star", {65 + kStarSpacing * star, reviewTop + 3, 15, 15});
    }
    FuncPublic::createLabel(card, reviewText(*answer), {15, reviewTop + 26, w - 30, layout.reviewHeight},
                            kAnswerFontSize, false, kit::TextAlignment::left, 0, 0, kQuietColor);
  }
  return row;
}
