#include "schoolday/menu/FoodDayRow.h"

#include "core/helpers/FuncPublic.h"
#include "kit/ui/Label.h"
#include "kit/ui/View.h"
#include "schoolday/week/WeekRows.h"

namespace {

constexpr kit::Color kTextColor = kit::Color::rgb(88, 88, 88);
constexpr double kTitleHeight = 18;
constexpr double kCardBottom = 8;

// One meal of a section: its title and its text ("--" in light grey when empty); answers the
// text's bottom.
double addMeal(const std::shared_ptr<kit::View>& card, const std::string& title, const std::string& text, double y,
               double width) {
  FuncPublic::createLabel(card, title, {70, y, 40, kTitleHeight}, 15, false, kit::TextAlignment::left, 1, 0,
                          kTextColor);
  const double textWidth = width - 170;
  auto label =
      FuncPublic::createLabel(card, text.empty() ? "--" : text, {110, y, textWidth, 0}, 15, false,
                              kit::TextAlignment::left, 0, 0, text.empty() ? kit::Color::lightGrayColor() : kTextColor);
  const double height = std::max(kTitleHeight, label->sizeThatFits({textWidth, 0}).height);
  label->setFrame({110, y, textWidth, height});
  return y + height;
}

struct Section {
  const char* title;
  MenuMeal MenuDay::*meal;
  bool hasExtra;
  const char* placeholder;
};

constexpr Section kSections[] = {
    {"早餐：", &MenuDay::breakfast, true, "f_zao"},
    {"午餐：", &MenuDay::lunch, true, "f_wu"},
    {"晚餐：", &MenuDay::dinner, false, "f_wan"},
};

}  // namespace

std::shared_ptr<kit::View> FoodDayRow::build(const MenuDay& day, double width, bool firstRow,
                                             const std::string& today) {
  const auto dayRow = WeekRows::day(day.date, width, firstRow, today);
  const auto& card = dayRow.card;
  double y = WeekRows::dayCardTop;
  bool shownAbove = false;
  for (const auto& section : kSections) {
    const MenuMeal& meal = day.*section.meal;
    if (meal.meal.empty() && meal.extra.empty()) continue;
    if (shownAbove) {
      FuncPublic::createImageView(card, "line", {20, y, width - 80, 1});
      y += 10;
    }
    const std::string& picture = meal.picture.empty() ? meal.extraPicture : meal.picture;
    FuncPublic::createImagePath(card, picture, std::string(section.placeholder), {20, y, 40, 40}, true);
    y = addMeal(card, section.title, meal.meal, y, width);
    if (section.hasExtra) {
      y = addMeal(card, "加餐：", meal.extra, y + 4, width) + 10;
    } else {
      y += 30;
    }
    shownAbove = true;
  }
  WeekRows::finishDay(dayRow, y + kCardBottom, firstRow);
  return dayRow.row;
}
