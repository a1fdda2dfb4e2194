/*
 * Tests DatePicker in date and time modes in one fixed time zone, turning its wheels with real
 * drags. The fixture counts valueChanged events. at builds dates through a Calendar in the same
 * zone as the picker. turn finds the wheel for a part, drags its selected row by a number of rows
 * and waits for the wheel to settle, so tests can check both the date and the wheel rows.
 */
#include <memory>

#include <gtest/gtest.h>

#include "kit/testing/UiTester.h"
#include "kit/ui/DatePicker.h"
#include "kit/ui/PickerView.h"

namespace kit {
namespace {

constexpr const char* zone = "Asia/Shanghai";

class DatePickerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    picker = std::make_shared<DatePicker>(Rect{0, 0, 375, 216});
    picker->setTimeZone(zone);
    picker->setDatePickerMode(DatePickerMode::date);
    picker->addTarget([this](Control&) { ++changes; }, ControlEvent::valueChanged);
    auto screen = std::make_shared<View>(Rect{0, 0, 375, 667});
    screen->addSubview(picker);
    ui.show(screen);
  }

  Date at(int year, int month, int day, int hour = 9, int minute = 30) {
    return calendar.date({year, month, day, hour, minute, 0});
  }
  DateComponents shown() { return calendar.components(picker->date()); }

  void turn(DatePicker::Part part, double byRows) {
    auto& wheels = *picker->pickerView();
    // A part's wheel index is its position in parts(); the loop assumes the part is shown.
    int component = 0;
    while (picker->parts()[component] != part) ++component;
    Point centre =
        wheels.convertPointToView(wheels.centerOfRow(wheels.selectedRowInComponent(component), component), nullptr);
    // Dragging up by whole row heights moves the wheel forward, and a negative count drags down;
    // the wait of two settle periods lets the wheel stop before checks run.
    ui.dragAt(centre, {centre.x, centre.y - byRows * PickerView::rowHeight}, 3, 20);
    ui.runFor(PickerWheel::settleDuration * 2 + 0.1);
  }

  UiTester ui;
  Calendar calendar{zone};
  std::shared_ptr<DatePicker> picker;
  int changes = 0;
};

TEST_F(DatePickerTest, TurningTheMonthKeepsTheDayWithinTheMonth) {
  picker->setDate(at(2015, 5, 31));
  EXPECT_EQ(changes, 0) << "setting the date from code sends nothing";
  turn(DatePicker::Part::month, 1);
  // June has only 30 days, so May 31 turned a month on becomes June 30 and the day wheel has 30
  // rows; the weekday is copied from the result so only the other fields are compared.
  EXPECT_EQ(shown(), (DateComponents{2015, 6, 30, 9, 30, 0, shown().weekday}));
  EXPECT_EQ(picker->pickerView()->numberOfRowsInComponent(2), 30);
  EXPECT_EQ(changes, 1);
}

TEST_F(DatePickerTest, WheelsTurnBackToTheLimits) {
  picker->setMinimumDate(at(2015, 5, 10));
  picker->setMaximumDate(at(2015, 8, 1));
  picker->setDate(at(2015, 5, 12));
  // Five days back from the 12th is the 7th, before the 10 May minimum, so the date returns to the
  // minimum; row 9 is the 10th, counting rows from 0.
  turn(DatePicker::Part::day, -5);
  EXPECT_EQ(picker->date(), *picker->minimumDate());
  EXPECT_EQ(picker->pickerView()->selectedRowInComponent(2), 9) << "the wheel shows the 10th";
  EXPECT_EQ(changes, 1);

  // A year ahead, May 2016, is past the 1 August 2015 maximum, so the date ends at the maximum.
  turn(DatePicker::Part::year, 1);
  EXPECT_EQ(picker->date(), *picker->maximumDate());
  EXPECT_EQ(changes, 2);

  picker->setDate(at(2014, 1, 1));
  EXPECT_EQ(picker->date(), *picker->minimumDate()) << "setDate is clamped too";
}

TEST_F(DatePickerTest, TimeModeShowsHoursAndMinutes) {
  picker->setDatePickerMode(DatePickerMode::time);
  picker->setDate(at(2015, 5, 12, 18, 5));
  ASSERT_EQ(picker->parts(), (std::vector<DatePicker::Part>{DatePicker::Part::hour, DatePicker::Part::minute}));
  EXPECT_EQ(picker->pickerView()->selectedRowInComponent(0), 18);
  EXPECT_EQ(picker->pickerView()->selectedRowInComponent(1), 5);
  // Ten rows on from minute 5 give 15, and the day must not change.
  turn(DatePicker::Part::minute, 10);
  EXPECT_EQ(shown().minute, 15);
  EXPECT_EQ(shown().day, 12);
  EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace kit
