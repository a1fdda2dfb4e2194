#pragma once

namespace kit {
class View;
}

// What the rows of the course and menu weeks share: the look of their cards and the height of a
// day's row.
class WeekRows {
 public:
  static void styleCard(kit::View& card);
  // The height of a day's row whose card is `cardHeight` high.
  static double dayRowHeight(double cardHeight, bool firstRow);

 private:
  WeekRows() = delete;
};
