#pragma once

#include <memory>
#include <string>

namespace kit {
class ImageView;
class Label;
class View;
}  // namespace kit

// The card of a day that the course and menu weeks share, with its date line and weekday ribbon:
// built once in a cell, whose own content goes into `card()` from `contentTop`, and shown again
// for each day the cell shows.
class WeekDayCard {
 public:
  static constexpr double contentTop = 38;

  // The card is added to `parent`.
  explicit WeekDayCard(const std::shared_ptr<kit::View>& parent);

  const std::shared_ptr<kit::View>& card() const { return card_; }
  const std::shared_ptr<kit::ImageView>& ribbon() const { return ribbon_; }

  // `today` is "yyyy-MM-dd"; the card is `cardHeight` high.
  void show(const std::string& date, double width, bool firstRow, const std::string& today, double cardHeight);

 private:
  std::shared_ptr<kit::View> card_;
  std::shared_ptr<kit::Label> date_;
  std::shared_ptr<kit::ImageView> ribbon_;
  std::shared_ptr<kit::Label> weekday_;
};
