/*
 * Holds the card look and the row height that day rows share. A row is its card plus spacing: a
 * 120-point card gives 155 for the first row and 140 for the others. The first row's extra 35 is
 * WeekDayCard's 15-point top offset plus the usual 20.
 */
#include "schoolday/week/WeekRows.h"

#include "kit/ui/View.h"

namespace {

constexpr double kCardRadius = 8;
constexpr double kFirstRowExtra = 35;
constexpr double kRowExtra = 20;

}  // namespace

void WeekRows::styleCard(kit::View& card) {
  card.setBackgroundColor(kit::Color::whiteColor());
  card.setCornerRadius(kCardRadius);
  card.setShadowColor(kit::Color::grayColor());
  card.setShadowOffset({2, 2});
  card.setShadowOpacity(0.2);
}

double WeekRows::dayRowHeight(double cardHeight, bool firstRow) {
  return cardHeight + (firstRow ? kFirstRowExtra : kRowExtra);
}
