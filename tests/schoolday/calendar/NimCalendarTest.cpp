#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/foundation/Calendar.h"
#include "kit/foundation/RunLoop.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "schoolday/calendar/NimCalendarDate.h"
#include "schoolday/calendar/NimCalendarGridView.h"
#include "schoolday/calendar/NimCalendarLogic.h"
#include "schoolday/calendar/NimCalendarTileView.h"
#include "schoolday/calendar/NimCalendarView.h"
#include "schoolday/calendar/NimDraggableCalendarView.h"
#include "tests/core/CoreTest.h"

namespace {

kit::Date dayAt(int year, int month, int day, int hour = 12) {
  return kit::Calendar().date({.year = year, .month = month, .day = day, .hour = hour});
}

// Marks day 1 of every month it is asked about as a full day, and records the taps.
class MarkingDelegate : public NimCalendarLogicDelegate {
 public:
  void changeBgImage(NimCalendarTileView& tile, const NimCalendarDay& day) override {
    if (day.day == 1) tile.setMark("mj_sign_a");
  }
  void selectedCalendarDayBack(const NimCalendarDay& day) override { tapped.push_back(day); }
  void calendarMonthDidChange() override { ++builds; }

  std::vector<NimCalendarDay> tapped;
  int builds = 0;
};

class NimCalendarTest : public core_test::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    logic->setDelegate(delegate);
  }

  // The month of `now` around a given moment, as the screen shows it.
  void showMonthAt(kit::Date now) {
    clock->set(now);
    logic->reloadCalendarView(*calendar);
  }

  std::shared_ptr<NimCalendarTileView> tileOf(std::size_t index) const {
    return calendar->gridView()->tiles().at(index);
  }

  // Index of a day of the shown month in the grid.
  std::size_t indexOf(unsigned day) const {
    const auto& days = logic->calendarDays();
    for (std::size_t index = 0; index < days.size(); ++index) {
      if (days[index].day == day && days[index].month == logic->selectedCalendarDay().month) return index;
    }
    ADD_FAILURE() << "no day " << day;
    return 0;
  }

  std::shared_ptr<NimCalendarLogic> logic = std::make_shared<NimCalendarLogic>();
  std::shared_ptr<MarkingDelegate> delegate = std::make_shared<MarkingDelegate>();
  std::shared_ptr<NimDraggableCalendarView> calendar =
      std::make_shared<NimDraggableCalendarView>(kit::Rect{0, 35, 375, 245});
};

TEST_F(NimCalendarTest, WeeksOfAMonthAndItsFillerDays) {
  struct Case {
    int year;
    int month;
    int weeks;
    int leading;   // days of the month before, in the first row
    int trailing;  // days of the month after, in the last row
  };
  const std::vector<Case> cases{
      {2015, 2, 4, 0, 0},  // 28 days from a Sunday
      {2009, 2, 4, 0, 0},  // the same shape in another year
      {2016, 2, 5, 1, 5},  // leap year: 29 days from a Monday
      {2020, 2, 5, 6, 0},  // leap year from a Saturday, ending on a Saturday
      {2015, 8, 6, 6, 5},  // 31 days from a Saturday
      {2016, 1, 6, 5, 6},  // 31 days from a Friday
      {2018, 9, 6, 6, 6},  // 30 days from a Saturday
      {2026, 3, 5, 0, 4},  // 31 days from a Sunday
      {2016, 3, 5, 2, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month));
    const kit::Date date = dayAt(c.year, c.month, 15);
    EXPECT_EQ(NimCalendarDate::numberOfWeeksInCurrentMonth(date), c.weeks);
    logic->reloadCalendarDataWithDate(date);
    const auto& days = logic->calendarDays();
    ASSERT_EQ(days.size(), static_cast<std::size_t>(c.weeks * 7));
    const auto inMonth = [&](const NimCalendarDay& day) { return day.month == static_cast<unsigned>(c.month); };
    int leading = 0;
    while (leading < static_cast<int>(days.size()) && !inMonth(days[leading])) ++leading;
    int trailing = 0;
    while (trailing < static_cast<int>(days.size()) && !inMonth(days[days.size() - 1 - trailing])) ++trailing;
    EXPECT_EQ(leading, c.leading);
    EXPECT_EQ(trailing, c.trailing);
    EXPECT_EQ(days[leading].day, 1u);
    if (leading > 0) {
      const auto previous = NimCalendarDate::dayInThePreviousMonth(date);
      EXPECT_EQ(days[leading - 1].day, static_cast<unsigned>(NimCalendarDate::numberOfDaysInCurrentMonth(previous)));
    }
    if (trailing > 0) {
      EXPECT_EQ(days.back().day, static_cast<unsigned>(trailing));
    }
  }
}

TEST_F(NimCalendarTest, TheGridIsExactlyAsHighAsTheWeeksItShows) {
  for (const auto& [date, weeks] : std::vector<std::pair<kit::Date, int>>{
           {dayAt(2015, 2, 10), 4}, {dayAt(2015, 8, 10), 6}, {dayAt(2016, 3, 10), 5}}) {
    logic->reloadCalendarView(*calendar, date);
    EXPECT_EQ(calendar->gridView()->numberOfRows(), static_cast<unsigned>(weeks));
    EXPECT_DOUBLE_EQ(calendar->gridView()->frame().height(), weeks * NimCalendarGridView::tileHeight);
    EXPECT_EQ(calendar->gridView()->tiles().size(), static_cast<std::size_t>(weeks * 7));
  }
  // The tiles line up under the header, which starts on Sunday.
  const auto header = calendar->subviews().front();
  const auto sunday = std::dynamic_pointer_cast<kit::Label>(header->subviews().front());
  ASSERT_TRUE(sunday);
  EXPECT_EQ(sunday->text(), "周日");
  EXPECT_EQ(NimCalendarDate::weeklyOrdinality(dayAt(2015, 2, 1)), 1);
  EXPECT_EQ(delegate->builds, 3);
}

TEST_F(NimCalendarTest, PastDaysAreAbsentUnlessMarkedAndFillerDaysStayBlank) {
  showMonthAt(dayAt(2016, 3, 15, 9));
  EXPECT_EQ(logic->selectedCalendarDay(), NimCalendarDay::calendarDayWithYear(2016, 3, 15));

  const auto first = tileOf(indexOf(1));
  EXPECT_EQ(first->mark(), "mj_sign_a");  // the delegate's
  const auto today = tileOf(indexOf(15));
  EXPECT_EQ(today->mark(), NimCalendarLogic::absentMark);
  EXPECT_EQ(today->label()->textColor(), kit::Color::whiteColor());
  EXPECT_TRUE(today->selected());
  const auto tomorrow = tileOf(indexOf(16));
  EXPECT_EQ(tomorrow->mark(), "");
  EXPECT_EQ(tomorrow->label()->text(), "16");
  EXPECT_EQ(tomorrow->label()->textColor(), kit::Color::grayColor());

  // 2016-03 starts on a Tuesday and ends on a Thursday: two filler days at each end, and the
  // delegate's mark on 1 April is taken off again.
  for (const std::size_t filler : {std::size_t{0}, std::size_t{1}, std::size_t{33}, std::size_t{34}}) {
    SCOPED_TRACE(filler);
    EXPECT_EQ(tileOf(filler)->label()->text(), "");
    EXPECT_EQ(tileOf(filler)->mark(), "");
  }
  EXPECT_EQ(logic->calendarDays()[33], NimCalendarDay::calendarDayWithYear(2016, 4, 1));
}

TEST_F(NimCalendarTest, OnlyADayOfTheShownMonthIsReportedWhenTapped) {
  showMonthAt(dayAt(2016, 3, 15));
  auto& grid = *calendar->gridView();
  logic->didSelectAtRow(grid, 0, 0);  // 28 February, a filler
  EXPECT_TRUE(delegate->tapped.empty());
  logic->didSelectAtRow(grid, 1, 4);  // 10 March
  ASSERT_EQ(delegate->tapped.size(), 1u);
  EXPECT_EQ(delegate->tapped[0], NimCalendarDay::calendarDayWithYear(2016, 3, 10));
  EXPECT_EQ(logic->selectedCalendarDay(), delegate->tapped[0]);
  EXPECT_FALSE(grid.tileForRow(5, 0));  // below the last week: no tile
}

TEST_F(NimCalendarTest, AMonthBackFromTheThirtyFirstEndsOnTheLastDayOfFebruary) {
  showMonthAt(dayAt(2016, 3, 31));
  logic->goToPreviousMonthInCalendarView(*calendar);
  EXPECT_EQ(logic->selectedCalendarDay(), NimCalendarDay::calendarDayWithYear(2016, 2, 29));
  EXPECT_EQ(calendar->gridView()->numberOfRows(), 5u);
  // Every day of a past month shows absent unless marked.
  EXPECT_EQ(tileOf(indexOf(10))->mark(), NimCalendarLogic::absentMark);
  logic->goToNextMonthInCalendarView(*calendar);
  logic->goToNextMonthInCalendarView(*calendar);
  EXPECT_EQ(logic->selectedCalendarDay(), NimCalendarDay::calendarDayWithYear(2016, 4, 29));
  EXPECT_EQ(tileOf(indexOf(10))->mark(), "");  // still to come
}

TEST_F(NimCalendarTest, TheDraggableCalendarKeepsEveryWeekOfTheLongestMonthInView) {
  calendar->setDraggble(true);
  ASSERT_TRUE(calendar->panGesture());
  ASSERT_TRUE(calendar->wrapperView());
  EXPECT_EQ(calendar->gridView()->superview(), calendar->wrapperView());
  logic->reloadCalendarView(*calendar, dayAt(2015, 8, 10));
  EXPECT_GE(calendar->wrapperView()->bounds().height(), calendar->gridView()->frame().maxY());
  calendar->setDraggble(false);
  EXPECT_FALSE(calendar->panGesture());
  EXPECT_TRUE(calendar->gestureRecognizers().empty());
}

}  // namespace
