#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "kit/foundation/Date.h"
#include "schoolday/calendar/NimCalendarDay.h"
#include "schoolday/calendar/NimCalendarGridView.h"

class NimCalendarView;
class NimCalendarTileView;

class NimCalendarLogicDelegate {
 public:
  virtual ~NimCalendarLogicDelegate() = default;
  // After every build of the month.
  virtual void calendarMonthDidChange() {}
  // A day of the shown month was tapped.
  virtual void selectedCalendarDayBack(const NimCalendarDay& day) { (void)day; }
  // Each tile during a build, after the default mark: the delegate may change the mark and the
  // text colour. Filler days are blanked afterwards whatever it sets.
  virtual void changeBgImage(NimCalendarTileView& tile, const NimCalendarDay& day) {
    (void)tile;
    (void)day;
  }
};

// The month model behind the calendar view: the grid's days and how each tile looks.
class NimCalendarLogic : public NimCalendarGridViewDataSource,
                         public NimCalendarGridViewDelegate,
                         public std::enable_shared_from_this<NimCalendarLogic> {
 public:
  // The mark of a day without a better one: absent.
  static constexpr const char* absentMark = "mj_sign_d";

  void setDelegate(std::weak_ptr<NimCalendarLogicDelegate> delegate) { delegate_ = std::move(delegate); }

  // The month of `date`, or of today without one.
  void reloadCalendarView(NimCalendarView& calendarView, std::optional<kit::Date> date = std::nullopt);
  void goToPreviousMonthInCalendarView(NimCalendarView& calendarView);
  void goToNextMonthInCalendarView(NimCalendarView& calendarView);
  void reloadGridView(NimCalendarGridView& gridView, kit::Date date);
  void reloadCalendarDataWithDate(kit::Date date);

  const std::optional<kit::Date>& selectedDate() const { return selectedDate_; }
  const NimCalendarDay& selectedCalendarDay() const { return selectedCalendarDay_; }
  kit::Date currentDate() const { return currentDate_; }
  // Weeks × 7 days in grid order, the neighbouring months' filler days included.
  const std::vector<NimCalendarDay>& calendarDays() const { return calendarDays_; }

  unsigned numberOfRowsInGridView(NimCalendarGridView& gridView) override;
  std::shared_ptr<NimCalendarTileView> tileViewForRow(NimCalendarGridView& gridView, unsigned row,
                                                      unsigned column) override;
  void didSelectAtRow(NimCalendarGridView& gridView, unsigned row, unsigned column) override;

 private:
  void configureTileView(NimCalendarTileView& tile, const NimCalendarDay& day);

  std::weak_ptr<NimCalendarLogicDelegate> delegate_;
  std::optional<kit::Date> selectedDate_;
  NimCalendarDay selectedCalendarDay_;
  kit::Date currentDate_ = 0;
  std::vector<NimCalendarDay> calendarDays_;
};
