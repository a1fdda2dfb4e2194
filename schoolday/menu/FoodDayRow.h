#pragma once

#include <memory>
#include <string>

#include "schoolday/menu/MenuDay.h"

namespace kit {
class View;
}

// One day of a menu week: its card with breakfast, lunch and dinner, each shown only when it has
// a meal, separated by lines.
class FoodDayRow {
 public:
  static std::shared_ptr<kit::View> build(const MenuDay& day, double width, bool firstRow, const std::string& today);

 private:
  FoodDayRow() = delete;
};
