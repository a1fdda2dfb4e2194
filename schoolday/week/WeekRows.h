#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "schoolday/week/PictureWeek.h"

namespace kit {
class View;
}

// The rows the course and menu weeks share: the picture week, and the card of a day with its
// date line and weekday ribbon. Each row is laid out whole; its frame's height is the row's.
class WeekRows {
 public:
  static constexpr double dayCardTop = 38;  // where a day card's own content starts

  // The Monday text and a card with the week's remark and pictures (thumbnails with
  // `thumbnailSuffix`); a tapped picture calls `tapped` with its index.
  static std::shared_ptr<kit::View> pictureWeek(const PictureWeek& week, const std::string& monDay, double width,
                                                const std::string& thumbnailSuffix,
                                                const std::function<void(std::size_t)>& tapped);

  // A day's row with its card, whose content the caller adds from `dayCardTop`; finishDay sizes
  // both once the content's bottom in the card is known.
  struct DayRow {
    std::shared_ptr<kit::View> row;
    std::shared_ptr<kit::View> card;
  };
  static DayRow day(const std::string& date, double width, bool firstRow, const std::string& today);
  static void finishDay(const DayRow& day, double cardHeight, bool firstRow);
  // The height of a day's row whose card is `cardHeight` high.
  static double dayRowHeight(double cardHeight, bool firstRow);

 private:
  WeekRows() = delete;
};
