/*
 * Draws one day of the menu week as a WeekDayCard holding, for each of the three meal times in
 * FoodDayRow::sections, a separator line, a picture, a title and a meal label, plus an extra title
 * and label where that meal time has an extra meal. The constructor builds all the views once.
 * show() only hides, places and fills them from a FoodDayRow::Layout measured elsewhere, so the
 * cell measures nothing itself. meals_[i], sections[i] and layout.meals[i] are matched by index,
 * so all three must keep the same order.
 */
#include "schoolday/menu/FoodDayCell.h"

#include <utility>

#include "core/helpers/FuncPublic.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "widgets/RowCell.h"

namespace {

// One grey for titles and meal texts; showMeal switches an empty meal to light grey.
constexpr kit::Color kMealTextColor = kit::Color::rgb(88, 88, 88);

// Titles sit at x 70, 40 wide and one titleHeight tall; their top is set on each show by
// placeAtTop.
std::shared_ptr<kit::Label> addTitle(const std::shared_ptr<kit::View>& card, const char* title) {
  return FuncPublic::createLabel(card, title, {70, 0, 40, FoodDayRow::titleHeight}, 15, false, kit::TextAlignment::left,
                                 1, 0, kMealTextColor);
}

// The frame starts empty; showMeal sets text, colour and frame every time the cell is shown.
std::shared_ptr<kit::Label> addMeal(const std::shared_ptr<kit::View>& card) {
  return FuncPublic::createLabel(card, "", {}, 15, false, kit::TextAlignment::left, 0, 0, kMealTextColor);
}

// A meal's text, "--" in light grey when empty, `height` high from `top`.
void showMeal(kit::Label& label, const std::string& text, double top, double width, double height) {
  // The "--" shown for an empty meal is the same text FoodDayRow measures, so the height the
  // layout gives fits it.
  label.setText(text.empty() ? "--" : FuncPublic::objTostr(text));
  label.setTextColor(text.empty() ? kit::Color::lightGrayColor() : kMealTextColor);
  // The label starts at x 110 and ends 60 short of the right edge, which matches the width - 170
  // that FoodDayRow measures with.
  label.setFrame({110, top, width - 170, height});
}

// Keeps the x, width and height set when the view was created and moves only y.
void placeAtTop(kit::View& view, double top) {
  kit::Rect frame = view.frame();
  frame.origin.y = top;
  view.setFrame(frame);
}

}  // namespace

FoodDayCell::FoodDayCell(kit::TableViewCellStyle style, std::string reuseIdentifier)
    : kit::TableViewCell(style, std::move(reuseIdentifier)), card_(contentView()) {
  setBackgroundColor(kit::Color::clearColor());
  contentView()->setBackgroundColor(kit::Color::clearColor());
  const auto& card = card_.card();
  for (std::size_t index = 0; index < meals_.size(); ++index) {
    const FoodDayRow::Section& section = FoodDayRow::sections[index];
    MealViews& views = meals_[index];
    views.line = FuncPublic::createImageView(card, "line", {});
    views.picture = FuncPublic::createImagePath(card, "", std::string(section.placeholder), {20, 0, 40, 40}, true);
    views.title = addTitle(card, section.title);
    views.meal = addMeal(card);
    // Dinner has no extra, so its extraTitle and extra stay null; show() skips nulls and returns
    // before touching them.
    if (!section.hasExtra) continue;
    views.extraTitle = addTitle(card, "加餐：");
    views.extra = addMeal(card);
  }
}

void FoodDayCell::show(const MenuDay& day, const FoodDayRow::Layout& layout, bool firstRow, const std::string& today) {
  const double width = layout.width;
  card_.show(day.date, width, firstRow, today, layout.cardHeight);
  for (std::size_t index = 0; index < meals_.size(); ++index) {
    const FoodDayRow::Section& section = FoodDayRow::sections[index];
    const FoodDayRow::MealLayout& placed = layout.meals[index];
    const MealViews& views = meals_[index];
    // The extras may be null here; the check below skips them.
    for (const auto& view : {std::shared_ptr<kit::View>(views.picture), std::shared_ptr<kit::View>(views.title),
                             std::shared_ptr<kit::View>(views.meal), std::shared_ptr<kit::View>(views.extraTitle),
                             std::shared_ptr<kit::View>(views.extra)}) {
      if (view) view->setHidden(!placed.shown);
    }
    // The first shown meal time gets no line, because the layout sets lineAbove only after an
    // earlier one is shown.
    views.line->setHidden(!placed.lineAbove);
    // A meal time with neither meal nor extra is left hidden and is not placed.
    if (!placed.shown) continue;
    // The section's member pointer picks breakfast, lunch or dinner out of the day.
    const MenuMeal& meal = day.*section.meal;
    views.line->setFrame({20, placed.lineTop, width - 80, 1});
    // When the meal has no picture, the extra meal's picture is used; if both are empty,
    // showImagePath gets the section's placeholder.
    const std::string& picture = meal.picture.empty() ? meal.extraPicture : meal.picture;
    showImagePath(*views.picture, picture, section.placeholder);
    placeAtTop(*views.picture, placed.top);
    placeAtTop(*views.title, placed.top);
    showMeal(*views.meal, meal.meal, placed.top, width, placed.mealHeight);
    if (!section.hasExtra) continue;
    placeAtTop(*views.extraTitle, placed.extraTop);
    showMeal(*views.extra, meal.extra, placed.extraTop, width, placed.extraHeight);
  }
}
