#pragma once

#include <array>
#include <cstddef>

#include "schoolday/menu/MenuDay.h"

// One day of a menu week: its card with breakfast, lunch and dinner, each shown only when it has
// a meal, separated by lines. Measured from the day alone.
class FoodDayRow {
 public:
  // A meal's title, and the least a meal's text takes.
  static constexpr double titleHeight = 18;

  // The meal times in the order the card shows them.
  struct Section {
    const char* title;
    MenuMeal MenuDay::*meal;
    bool hasExtra;
    const char* placeholder;
  };
  static const std::array<Section, 3> sections;

  // Where one meal time's parts go in the card.
  struct MealLayout {
    bool shown = false;
    bool lineAbove = false;
    double lineTop = 0;
    double top = 0;  // the picture's, the title's and the meal's
    double mealHeight = 0;
    double extraTop = 0;
    double extraHeight = 0;
  };
  // Where the card's parts go at a width, the meals measured.
  struct Layout {
    double width = 0;
    std::array<MealLayout, 3> meals;
    double cardHeight = 0;
    double height = 0;
  };

  static Layout layout(const MenuDay& day, double width, bool firstRow);
  // What the layout reads of the day.
  static std::size_t revision(const MenuDay& day, bool firstRow);

 private:
  FoodDayRow() = delete;
};
