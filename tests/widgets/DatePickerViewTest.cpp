/*
 * Tests DatePickerView, which adds itself to the window when made. It lays out a 200-point wheel
 * at the bottom and a 40-point bar above it split between "取消" and "确定", with a date wheel or,
 * from initWithCityFrame, a picker view. Only "确定" reports to the delegate, every way out removes
 * the panel, presetDate moves the date wheel only for yyyy-MM-dd text, and the wheel's limits
 * clamp the dates set on it. CityWheel is then checked as a three-column province, city and area
 * data source.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "WidgetsTest.h"
#include "kit/foundation/DateFormatter.h"
#include "kit/foundation/RunLoop.h"
#include "widgets/CityWheel.h"
#include "widgets/DatePickerView.h"

namespace widgets_test {
namespace {

// Seconds in a day; dates are shifted by adding seconds.
constexpr double kDay = 24 * 60 * 60;

struct RecordingDelegate : DatePickerViewDelegate {
  void doChangeDate(kit::DatePicker& picker) override { dates.push_back(picker.date()); }
  // Records the row chosen in the first column.
  void doCityChange(kit::PickerView& picker) override { cities.push_back(picker.selectedRowInComponent(0)); }
  std::vector<kit::Date> dates;
  std::vector<int> cities;
};

class DatePickerViewTest : public WidgetsTest {
 protected:
  kit::Rect wholeScreen() const { return screen.window->bounds(); }
  std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
};

TEST_F(DatePickerViewTest, LaysOutTheWheelUnderTheButtonBar) {
  const auto panel = DatePickerView::initWithFrame(wholeScreen());
  ASSERT_EQ(panel->superview().get(), screen.window.get());
  const double height = wholeScreen().height();
  EXPECT_EQ(panel->mDatePicker()->frame(), (kit::Rect{0, height - 200, 375, 200}));
  EXPECT_EQ(panel->mDatePicker()->datePickerMode(), kit::DatePickerMode::date);
  EXPECT_EQ(panel->mDatePicker()->date(), kit::RunLoop::main().now());
  // Each button takes half of the 375 points, 187.5, and the bar's top is 240 above the bottom,
  // directly over the 200-point wheel.
  EXPECT_EQ(screen.tester.viewWithText("取消")->frame(), (kit::Rect{0, height - 240, 187.5, 40}));
  EXPECT_EQ(screen.tester.viewWithText("确定")->frame(), (kit::Rect{187.5, height - 240, 187.5, 40}));
  EXPECT_FALSE(panel->mPickerView());
  screen.tester.writeScreenshotNamed("widgets-date-picker");

  const auto city = DatePickerView::initWithCityFrame(wholeScreen());
  EXPECT_EQ(city->mPickerView()->frame(), (kit::Rect{0, height - 200, 375, 220}));
  EXPECT_FALSE(city->mDatePicker());
}

// "确定" hands over the panel's own wheel exactly once; "取消" and a tap above the bar only close.
TEST_F(DatePickerViewTest, OnlyOkReportsAndEveryWayOutClosesThePanel) {
  struct Case {
    bool city;
    const char* how;
    std::size_t dates;
    std::size_t cities;
  };
  const std::vector<Case> cases = {
      {false, "确定", 1, 0}, {false, "取消", 0, 0}, {false, "above", 0, 0},
      {true, "确定", 0, 1},  {true, "取消", 0, 0},  {true, "above", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.city ? "city " : "date ") + c.how);
    // A new delegate for each case, so the counts start from zero.
    delegate = std::make_shared<RecordingDelegate>();
    const auto panel =
        c.city ? DatePickerView::initWithCityFrame(wholeScreen()) : DatePickerView::initWithFrame(wholeScreen());
    panel->setDelegate(delegate);
    if (std::string(c.how) == "above") {
      // A point well above the button bar, still inside the panel's full-window frame.
      screen.tester.tapAt({187, 100});
    } else {
      ASSERT_TRUE(screen.tester.tapText(c.how));
    }
    EXPECT_FALSE(panel->superview());
    EXPECT_EQ(delegate->dates.size(), c.dates);
    EXPECT_EQ(delegate->cities.size(), c.cities);
  }
}

TEST_F(DatePickerViewTest, APresetTextMovesTheWheelOnlyWhenItIsADay) {
  const kit::Date now = kit::RunLoop::main().now();
  const struct {
    const char* text;
    bool moves;
  } cases[] = {{"2015-06-01", true}, {"", false}, {"2015/06/01", false}, {"June", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto panel = DatePickerView::initWithFrame(wholeScreen());
    EXPECT_EQ(panel->presetDate(c.text), c.moves);
    // The parsed day when the text matches yyyy-MM-dd; otherwise the wheel keeps the run loop's
    // now.
    const auto expected = c.moves ? *kit::DateFormatter("yyyy-MM-dd").dateFromString(c.text) : now;
    EXPECT_EQ(panel->mDatePicker()->date(), expected);
    // Closes this panel before the next case makes another.
    panel->cancelAction();
  }
}

// The leave form sets a minimum of now; the child's birthday a maximum of now.
TEST_F(DatePickerViewTest, TheCallersLimitsHoldTheWheel) {
  const kit::Date now = kit::RunLoop::main().now();
  const auto leave = DatePickerView::initWithFrame(wholeScreen());
  leave->mDatePicker()->setMinimumDate(now);
  leave->mDatePicker()->setDate(now - 3 * kDay);
  // Setting a date three days before the minimum leaves the wheel at or after now.
  EXPECT_GE(leave->mDatePicker()->date(), now);

  const auto birthday = DatePickerView::initWithFrame(wholeScreen());
  birthday->mDatePicker()->setMaximumDate(now);
  birthday->mDatePicker()->setDate(now + 30 * kDay);
  EXPECT_LE(birthday->mDatePicker()->date(), now);
  EXPECT_TRUE(birthday->presetDate("2016-02-29"));
  EXPECT_LT(birthday->mDatePicker()->date(), now);
}

TEST_F(DatePickerViewTest, TheCityWheelFollowsTheChosenProvinceAndCity) {
  const auto provinces = kit::Value::parse(R"([
    {"name": "甲省", "city": [{"name": "甲一市", "area": ["甲一区", "甲二区"]}, {"name": "甲二市", "area": ["甲三区"]}]},
    {"name": "乙省", "city": [{"name": "乙一市", "area": ["乙一区", "乙二区", "乙三区"]}]}
  ])");
  const auto wheel = std::make_shared<CityWheel>(provinces);
  const auto panel = DatePickerView::initWithCityFrame(wholeScreen());
  wheel->attach(*panel->mPickerView());
  auto& picker = *panel->mPickerView();
  EXPECT_EQ(picker.numberOfComponents(), 3);
  EXPECT_EQ(wheel->chosenText(picker), "甲省 甲一市 甲一区");

  // selectRow takes the row, then the column. The area is chosen first and the city second, so the
  // city change must reload the area column and drop the stale area row 1.
  picker.selectRow(1, 2, false);
  picker.selectRow(1, 1, false);
  wheel->didSelectRow(picker, 1, 1);
  EXPECT_EQ(picker.numberOfRowsInComponent(2), 1);
  EXPECT_EQ(wheel->chosenText(picker), "甲省 甲二市 甲三区");

  // Changing the province reloads both lower columns, and the chosen text falls back to the first
  // city and area.
  picker.selectRow(1, 0, false);
  wheel->didSelectRow(picker, 1, 0);
  EXPECT_EQ(picker.numberOfRowsInComponent(1), 1);
  EXPECT_EQ(picker.numberOfRowsInComponent(2), 3);
  EXPECT_EQ(wheel->chosenText(picker), "乙省 乙一市 乙一区");
  screen.tester.writeScreenshotNamed("widgets-city-picker");
}

TEST(CityWheelTest, TheBundledListHasCitiesAndAreasEverywhere) {
  const auto wheel = CityWheel::fromBundle();
  ASSERT_TRUE(wheel);
  kit::PickerView picker;
  EXPECT_EQ(wheel->numberOfRowsInComponent(picker, 0), 34);
  EXPECT_EQ(wheel->titleForRow(picker, 0, 0), "北京市");
  EXPECT_GT(wheel->numberOfRowsInComponent(picker, 1), 0);
  EXPECT_GT(wheel->numberOfRowsInComponent(picker, 2), 0);
}

}  // namespace
}  // namespace widgets_test
