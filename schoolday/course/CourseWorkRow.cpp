#include "schoolday/course/CourseWorkRow.h"

#include <cmath>
#include <string>

#include "core/helpers/FuncPublic.h"
#include "kit/ui/Button.h"
#include "kit/ui/Label.h"
#include "kit/ui/View.h"
#include "schoolday/course/CourseWork.h"

namespace {

constexpr kit::Color kWorkTextColor = kit::Color::rgb(88, 88, 88);
constexpr kit::Color kQuietColor = kit::Color::rgb(164, 164, 164);
constexpr const char* kWorkThumbnailSuffix = "@200h_200w_1e_2o";
constexpr double kStarSpacing = 18;

std::shared_ptr<kit::Label> measuredLabel(const std::shared_ptr<kit::View>& parent, const kit::Value& text,
                                          kit::Point origin, double width, int fontSize, kit::Color color) {
  auto label = FuncPublic::createLabel(parent, text, {origin.x, origin.y, width, 0}, fontSize, false,
                                       kit::TextAlignment::left, 0, 0, color);
  label->setFrame({origin.x, origin.y, width, label->sizeThatFits({width, 0}).height});
  return label;
}

// Rows of three square thumbnails from `top`; answers the height they take, (side + 10) a row.
double addThumbnails(const std::shared_ptr<kit::View>& parent, const kit::Value& pictures, double left, double top,
                     double side, const std::function<void(std::size_t)>& tapped) {
  const kit::Value list = FuncPublic::objToArray(pictures);
  for (std::size_t i = 0; i < list.size(); ++i) {
    const kit::Rect frame{left + static_cast<double>(i % 3) * (side + 8),
                          top + static_cast<double>(i / 3) * (side + 10), side, side};
    const std::string path = FuncPublic::objTostr(list[i].value("res", kit::Value()));
    FuncPublic::createImagePath(parent, path.empty() ? path : path + kWorkThumbnailSuffix, std::string(), frame, false);
    FuncPublic::createButton(
        parent, "", "", FuncPublic::ButtonKind::backgroundImage, frame,
        [tapped, i](kit::Control&) {
          if (tapped) tapped(i);
        },
        static_cast<int>(i), std::nullopt, 0);
  }
  return std::ceil(static_cast<double>(list.size()) / 3) * (side + 10);
}

kit::Control::Action ignoringSender(const std::function<void()>& action) {
  return [action](kit::Control&) {
    if (action) action();
  };
}

}  // namespace

std::shared_ptr<kit::View> CourseWorkRow::build(const CourseWork& work, double width, const Actions& actions) {
  const double w = width - 40;
  auto row = std::make_shared<kit::View>(kit::Rect{0, 0, width, 0});
  FuncPublic::createLabel(row, FuncPublic::strToDate(work.date(), "yyyy-MM-dd"), {0, 5, width, 20}, 13, false,
                          kit::TextAlignment::center, 1, 0, kit::Color::grayColor());
  auto card = std::make_shared<kit::View>(kit::Rect{20, 30, w, 0});
  card->setBackgroundColor(kit::Color::whiteColor());
  card->setCornerRadius(5);
  card->setBorderWidth(1);
  card->setBorderColor(kit::Color::rgb(230, 230, 230));
  card->setClipsToBounds(true);
  row->addSubview(card);

  const auto content = measuredLabel(card, work.content(), {15, 10}, w - 30, 15, kWorkTextColor);
  double y = content->frame().maxY() + 10;
  FuncPublic::createLabel(card, "发布：" + work.teacher_name(), {15, y, w - 30, 18}, 13, false,
                          kit::TextAlignment::left, 1, 0, kQuietColor);
  const bool answered = work.hasAnswer();
  if (!answered) {
    FuncPublic::createButton(card, "写作业", "green_btn", FuncPublic::ButtonKind::backgroundImage,
                             {w - 55, y - 2, 40, 22}, ignoringSender(actions.submit), 0, kit::Color::whiteColor(), 11);
    y += 6;
  }
  y += 25;
  y += addThumbnails(card, work.piclist(), 15, y, (w - 46) / 3, actions.taskPhoto);

  if (answered) {
    const kit::Value answer = work.replay();
    FuncPublic::createImageView(card, "icon_up", {37, y - 6, 14, 6});
    auto box = std::make_shared<kit::View>(kit::Rect{15, y, w - 30, 0});
    box->setBackgroundColor(kit::Color::rgb(243, 243, 243));
    card->addSubview(box);
    FuncPublic::createLabel(box, answer.value("add_time", kit::Value()), {10, 8, w - 90, 16}, 13, false,
                            kit::TextAlignment::left, 1, 0, kQuietColor);
    auto remove =
        FuncPublic::createButton(box, "", "icon_delete", FuncPublic::ButtonKind::backgroundImage, {w - 70, 8, 40, 18},
                                 ignoringSender(actions.deleteAnswer), 0, std::nullopt, 0);
    double boxHeight = 31;
    double picturesTop = 31;
    const std::string text = FuncPublic::objTostr(answer.value("hand_content", kit::Value()));
    if (!text.empty()) {
      const auto label = measuredLabel(box, text, {10, 31}, w - 50, 13, kWorkTextColor);
      boxHeight = 37 + label->frame().height();
      picturesTop = label->frame().maxY() + 6;
    }
    boxHeight +=
        addThumbnails(box, answer.value("piclist", kit::Value()), 10, picturesTop, (w - 66) / 3, actions.answerPhoto);
    box->setFrame({15, y, w - 30, boxHeight});
    y += boxHeight + 10;

    if (work.isReviewed()) {
      remove->setHidden(true);
      FuncPublic::createLabel(card, "五角星：", {15, y, w - 30, 21}, 13, false, kit::TextAlignment::left, 1, 0,
                              kQuietColor);
      const int stars = CourseWork::starCount(answer.value("score", kit::Value()));
      for (int star = 0; star < stars; ++star) {
        FuncPublic::createImageView(card, "star", {65 + kStarSpacing * star, y + 3, 15, 15});
      }
      const auto review = measuredLabel(card,
                                        FuncPublic::objTostr(answer.value("teacher_name", kit::Value())) + "：" +
                                            FuncPublic::objTostr(answer.value("comment", kit::Value())),
                                        {15, y + 26}, w - 30, 13, kQuietColor);
      y = review->frame().maxY() + 3;
    }
  }
  card->setFrame({20, 30, w, y + 5});
  row->setFrame({0, 0, width, y + 5 + 40});
  return row;
}
