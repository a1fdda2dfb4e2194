/*
 * Measures a menu day's card from the top down, stacking only the meal times that have a meal or
 * an extra. Each shown meal time takes its meal text's height, then either a 4 gap, the extra's
 * height and 10 below, or 30 below when it has no extra. A line and 10 more go before every shown
 * meal time except the first. For example, breakfast alone with one-line texts of 18 each gives
 * contentTop + 18 + 4 + 18 + 10, that is contentTop + 50, and a card of contentTop + 58.
 */
#include "schoolday/menu/FoodDayRow.h"

#include <algorithm>

#include "kit/gfx/Font.h"
#include "schoolday/week/WeekDayCard.h"
#include "schoolday/week/WeekRows.h"
#include "widgets/RowRevision.h"
#include "widgets/WrappedText.h"

namespace {

// Space kept under the last meal time inside the card.
constexpr double kCardBottom = 8;
constexpr double kMealFontSize = 15;

// A meal's text ("--" when empty) is at least a title high.
double mealHeight(const std::string& text, double width) {
  // Texts are measured at width - 170, the meal label's width, and never come out shorter than one
  // title line.
  return std::max(FoodDayRow::titleHeight,
                  wrappedTextHeight(text.empty() ? "--" : text, kit::Font::system(kMealFontSize), width - 170));
}

}  // namespace

// This order is the card's order and the order of FoodDayCell's views. Breakfast and lunch have
// extras; dinner does not.
const std::array<FoodDayRow::Section, 3> FoodDayRow::sections{{
    {"早餐：", &MenuDay::breakfast, true, "f_zao"},
    {"午餐：", &MenuDay::lunch, true, "f_wu"},
    {"晚餐：", &MenuDay::dinner, false, "f_wan"},
}};

FoodDayRow::Layout FoodDayRow::layout(const MenuDay& day, double width, bool firstRow) {
  Layout layout;
  layout.width = width;
  double y = WeekDayCard::contentTop;
  bool shownAbove = false;
  for (std::size_t index = 0; index < sections.size(); ++index) {
    const Section& section = sections[index];
    const MenuMeal& meal = day.*section.meal;
    MealLayout& placed = layout.meals[index];
    // A skipped meal time keeps its default MealLayout, whose shown is false.
    if (meal.meal.empty() && meal.extra.empty()) continue;
    placed.shown = true;
    if (shownAbove) {
      placed.lineAbove = true;
      placed.lineTop = y;
      // The line takes y and 10 is left below it before the meal.
      y += 10;
    }
    placed.top = y;
    placed.mealHeight = mealHeight(meal.meal, width);
    y += placed.mealHeight;
    if (section.hasExtra) {
      placed.extraTop = y + 4;
      placed.extraHeight = mealHeight(meal.extra, width);
      y = placed.extraTop + placed.extraHeight + 10;
    } else {
      y += 30;
    }
    shownAbove = true;
  }
  layout.cardHeight = y + kCardBottom;
  // The row's height comes from the card's height, and the first row may get a different one.
  layout.height = WeekRows::dayRowHeight(layout.cardHeight, firstRow);
  return layout;
}

// Adds the six meal and extra texts and firstRow, which is everything layout() reads of the day;
// pictures are left out because they never change the layout.
std::size_t FoodDayRow::revision(const MenuDay& day, bool firstRow) {
  RowRevision revision;
  for (const Section& section : sections) revision.add((day.*section.meal).meal).add((day.*section.meal).extra);
  return revision.add(static_cast<std::int64_t>(firstRow)).value();
}
