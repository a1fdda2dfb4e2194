#pragma once

#include <memory>

#include "kit/ui/View.h"

class NimCalendarGridView;

// The month calendar: a row of weekday names from "周日" to "周六" over the grid of days.
class NimCalendarView : public kit::View {
 public:
  static constexpr double headerHeight = 30;

  explicit NimCalendarView(kit::Rect frame);

  const std::shared_ptr<NimCalendarGridView>& gridView() const { return gridView_; }

 private:
  void addWeekdayHeader();

  std::shared_ptr<NimCalendarGridView> gridView_;
};
