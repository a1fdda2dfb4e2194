#pragma once

#include <string>

// One meal time of a menu day; the extra texts stay empty where the school serves no extra meal.
struct MenuMeal {
  std::string meal;
  std::string extra;
  std::string picture;
  std::string extraPicture;
};

// One day of a menu week.
struct MenuDay {
  std::string date;
  MenuMeal breakfast;
  MenuMeal lunch;
  MenuMeal dinner;
};
