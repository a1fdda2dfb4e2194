#pragma once

#include <array>
#include <memory>
#include <string>

#include "kit/ui/TableViewCell.h"
#include "schoolday/menu/FoodDayRow.h"
#include "schoolday/week/WeekDayCard.h"

namespace kit {
class ImageView;
class Label;
}  // namespace kit

// A day of the menu week, laid out by FoodDayRow.
class FoodDayCell : public kit::TableViewCell {
 public:
  static constexpr const char* reuseIdentifier = "FoodDay";

  FoodDayCell(kit::TableViewCellStyle style, std::string reuseIdentifier);

  // `today` is "yyyy-MM-dd".
  void show(const MenuDay& day, const FoodDayRow::Layout& layout, bool firstRow, const std::string& today);

 private:
  // One meal time's views; the extra's only where the meal time has one.
  struct MealViews {
    std::shared_ptr<kit::ImageView> line;
    std::shared_ptr<kit::ImageView> picture;
    std::shared_ptr<kit::Label> title;
    std::shared_ptr<kit::Label> meal;
    std::shared_ptr<kit::Label> extraTitle;
    std::shared_ptr<kit::Label> extra;
  };

  WeekDayCard card_;
  std::array<MealViews, 3> meals_;
};
