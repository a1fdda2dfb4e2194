/*
 * Builds the month grid's data and answers the grid's data-source and delegate calls. A reload
 * stores the date, fills calendarDays_ with whole weeks including filler days of the neighbouring
 * months, registers itself on the grid and has the grid ask back for rows and tiles. The month
 * steps move selectedDate_ by one month and reload. Tiles are configured against the selected day,
 * and the logic delegate hears of each build, each tile and each tap on a day of the shown month.
 * The logic must be held by a shared_ptr, since reloadGridView calls shared_from_this.
 */
#include "schoolday/calendar/NimCalendarLogic.h"

#include <string>

#include "kit/foundation/RunLoop.h"
#include "kit/ui/Label.h"
#include "schoolday/calendar/NimCalendarDate.h"
#include "schoolday/calendar/NimCalendarTileView.h"
#include "schoolday/calendar/NimCalendarView.h"

namespace {

// Keeps the year and month of parts and puts in the given day, so one set of parts serves a whole
// month's loop.
NimCalendarDay dayOf(const kit::DateComponents& parts, int day) {
  return NimCalendarDay::calendarDayWithYear(static_cast<unsigned>(parts.year), static_cast<unsigned>(parts.month),
                                             static_cast<unsigned>(day));
}

}  // namespace

void NimCalendarLogic::reloadCalendarView(NimCalendarView& calendarView, std::optional<kit::Date> date) {
  // currentDate_ is refreshed on each reload, even when an explicit date is shown.
  currentDate_ = kit::RunLoop::main().now();
  reloadGridView(*calendarView.gridView(), date.value_or(currentDate_));
}

void NimCalendarLogic::goToPreviousMonthInCalendarView(NimCalendarView& calendarView) {
  // With nothing selected yet, the step starts from now; the result becomes the reload's date,
  // which stores it again.
  selectedDate_ = NimCalendarDate::dayInThePreviousMonth(selectedDate_.value_or(kit::RunLoop::main().now()));
  reloadCalendarView(calendarView, selectedDate_);
}

void NimCalendarLogic::goToNextMonthInCalendarView(NimCalendarView& calendarView) {
  selectedDate_ = NimCalendarDate::dayInTheFollowingMonth(selectedDate_.value_or(kit::RunLoop::main().now()));
  reloadCalendarView(calendarView, selectedDate_);
}

// The data is rebuilt before reloadData, because reloadData asks this object for rows and tiles;
// the delegate hears of the change only after the tiles exist.
void NimCalendarLogic::reloadGridView(NimCalendarGridView& gridView, kit::Date date) {
  reloadCalendarDataWithDate(date);
  gridView.setDelegate(std::weak_ptr<NimCalendarGridViewDelegate>(shared_from_this()));
  gridView.setDataSource(std::weak_ptr<NimCalendarGridViewDataSource>(shared_from_this()));
  gridView.reloadData();
  if (const auto delegate = delegate_.lock()) delegate->calendarMonthDidChange();
}

void NimCalendarLogic::reloadCalendarDataWithDate(kit::Date date) {
  selectedDate_ = date;
  const auto parts = NimCalendarDate::YMDComponents(date);
  selectedCalendarDay_ = dayOf(parts, parts.day);

  calendarDays_.clear();
  // Example: a weekly ordinality of 4 for the first day gives 3 leading days, and with a 30-day
  // previous month the loop below runs from 28 to 30.
  const int leading = NimCalendarDate::weeklyOrdinality(NimCalendarDate::firstDayOfCurrentMonth(date)) - 1;
  const kit::Date previous = NimCalendarDate::dayInThePreviousMonth(date);
  const auto previousParts = NimCalendarDate::YMDComponents(previous);
  const int previousLength = NimCalendarDate::numberOfDaysInCurrentMonth(previous);
  for (int day = previousLength - leading + 1; day <= previousLength; ++day) {
    calendarDays_.push_back(dayOf(previousParts, day));
  }
  const int length = NimCalendarDate::numberOfDaysInCurrentMonth(date);
  for (int day = 1; day <= length; ++day) calendarDays_.push_back(dayOf(parts, day));
  // A last day of ordinality 7 adds no trailing days. Example: 3 leading days, 31 days and 1
  // trailing day make 35 cells, which numberOfRowsInGridView turns into 5 rows.
  const int trailing = 7 - NimCalendarDate::weeklyOrdinality(NimCalendarDate::lastDayOfCurrentMonth(date));
  const auto followingParts = NimCalendarDate::YMDComponents(NimCalendarDate::dayInTheFollowingMonth(date));
  for (int day = 1; day <= trailing; ++day) calendarDays_.push_back(dayOf(followingParts, day));
}

unsigned NimCalendarLogic::numberOfRowsInGridView(NimCalendarGridView&) {
  return static_cast<unsigned>(calendarDays_.size() / NimCalendarGridView::columns);
}

std::shared_ptr<NimCalendarTileView> NimCalendarLogic::tileViewForRow(NimCalendarGridView&, unsigned row,
                                                                      unsigned column) {
  auto tile = std::make_shared<NimCalendarTileView>(NimCalendarTileView::defaultStyle);
  // at() throws for a place beyond the days instead of reading past them.
  configureTileView(*tile, calendarDays_.at(std::size_t{row} * NimCalendarGridView::columns + column));
  return tile;
}

void NimCalendarLogic::configureTileView(NimCalendarTileView& tile, const NimCalendarDay& day) {
  tile.label()->setText(std::to_string(day.day));
  // Days passing isToMaxToday get no mark and gray text; the rest start with the absent mark in
  // white.
  if (day.isToMaxToday()) {
    tile.setMark({});
    tile.label()->setTextColor(kit::Color::grayColor());
  } else {
    tile.setMark(absentMark);
    tile.label()->setTextColor(kit::Color::whiteColor());
  }
  if (const auto delegate = delegate_.lock()) delegate->changeBgImage(tile, day);
  // Only the month number is compared: the grid's three months are consecutive, so a different
  // number marks a filler day.
  if (day.month != selectedCalendarDay_.month) {
    tile.label()->setText({});
    tile.setMark({});
  }
  tile.setSelected(day == selectedCalendarDay_);
}

void NimCalendarLogic::didSelectAtRow(NimCalendarGridView&, unsigned row, unsigned column) {
  const std::size_t index = std::size_t{row} * NimCalendarGridView::columns + column;
  // Taps past the last day, and taps on filler days, change nothing and reach no delegate.
  if (index >= calendarDays_.size()) return;
  const NimCalendarDay day = calendarDays_[index];
  if (day.month != selectedCalendarDay_.month) return;
  selectedCalendarDay_ = day;
  selectedDate_ = day.date();
  if (const auto delegate = delegate_.lock()) delegate->selectedCalendarDayBack(day);
}
