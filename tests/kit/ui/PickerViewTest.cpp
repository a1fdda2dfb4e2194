/*
 * Tests PickerView with one object as data source and delegate, serving two wheels of 10 and 5
 * rows: dragging and flicking a wheel, tapping a row, and selecting or reloading rows in code. The
 * delegate hears of a selection only when a touch brings a different row into the band.
 */
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "kit/testing/UiTester.h"
#include "kit/ui/PickerView.h"

namespace kit {
namespace {

// Titles read component-row; each didSelectRow is appended to selections so tests can check count
// and order.
class Rows : public PickerViewDataSource, public PickerViewDelegate {
 public:
  std::vector<int> counts{10, 5};
  std::vector<std::pair<int, int>> selections;  // (row, component)

  int numberOfComponentsInPickerView(PickerView&) override { return static_cast<int>(counts.size()); }
  // counts can be changed between reloads to alter the rows served.
  int numberOfRowsInComponent(PickerView&, int component) override { return counts[component]; }
  std::string titleForRow(PickerView&, int row, int component) override {
    return std::to_string(component) + "-" + std::to_string(row);
  }
  void didSelectRow(PickerView&, int row, int component) override { selections.emplace_back(row, component); }
};

class PickerViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    picker = std::make_shared<PickerView>(Rect{0, 0, 320, 216});
    picker->setDataSource(rows);
    picker->setDelegate(rows);
    auto screen = std::make_shared<View>(Rect{0, 0, 375, 667});
    screen->addSubview(picker);
    ui.show(screen);
  }

  // Turns a wheel by a number of rows (positive: later rows come up) and lets it settle.
  void turn(int component, double byRows, double seconds) {
    // The drag starts at the centre of the selected row, in window coordinates, and moves up by
    // byRows row heights; the wheel's settle time is then waited out.
    Point centre = inWindow(picker->centerOfRow(picker->selectedRowInComponent(component), component));
    ui.dragAt(centre, {centre.x, centre.y - byRows * PickerView::rowHeight}, seconds, 20);
    ui.runFor(PickerWheel::settleDuration + 0.1);
  }

  Point inWindow(Point point) const { return picker->convertPointToView(point, nullptr); }

  UiTester ui;
  std::shared_ptr<PickerView> picker;
  std::shared_ptr<Rows> rows = std::make_shared<Rows>();
};

TEST_F(PickerViewTest, SlowDragsSnapToTheNearestRowAndTellTheDelegateOnce) {
  // Dragging 2.3 rows over 3 seconds is slow, so the wheel snaps to row 2, whose centre rests at y
  // 108, the middle of the 216-point picker.
  turn(0, 2.3, 3);
  EXPECT_EQ(picker->selectedRowInComponent(0), 2);
  EXPECT_DOUBLE_EQ(picker->centerOfRow(2, 0).y, 108) << "at rest in the band";
  EXPECT_EQ(picker->selectedRowInComponent(1), 0);
  EXPECT_EQ(rows->selections, (std::vector<std::pair<int, int>>{{2, 0}}));

  // Dragging 0.3 of a row settles back on row 0, so no selection is reported.
  turn(1, 0.3, 3);
  EXPECT_EQ(picker->selectedRowInComponent(1), 0);
  EXPECT_EQ(rows->selections.size(), 1u) << "a turn back to the same row selects nothing";
}

TEST_F(PickerViewTest, FlicksRunOnButStopAtTheEnds) {
  // Two rows in 0.1 seconds carry on past row 2; 30 rows stop at row 9, the last of 10, and −30
  // stop at row 0.
  turn(0, 2, 0.1);
  EXPECT_GT(picker->selectedRowInComponent(0), 2);
  turn(0, 30, 0.2);
  EXPECT_EQ(picker->selectedRowInComponent(0), 9);
  turn(1, -30, 0.2);
  EXPECT_EQ(picker->selectedRowInComponent(1), 0);
}

TEST_F(PickerViewTest, TapOnARowTurnsItIntoTheBand) {
  // Row 2 of the second wheel lies below the band; tapping it turns it into the band and tells the
  // delegate once.
  Point below = inWindow(picker->centerOfRow(2, 1));
  ui.tapAt(below);
  ui.runFor(PickerWheel::settleDuration + 0.1);
  EXPECT_EQ(picker->selectedRowInComponent(1), 2);
  EXPECT_EQ(rows->selections, (std::vector<std::pair<int, int>>{{2, 1}}));
}

TEST_F(PickerViewTest, SelectRowAndReloadStayWithinTheRowsAndTellNoOne) {
  picker->selectRow(7, 0, false);
  picker->selectRow(3, 1, true);
  ui.runFor(PickerWheel::settleDuration + 0.1);
  EXPECT_EQ(picker->selectedRowInComponent(0), 7);
  EXPECT_EQ(picker->selectedRowInComponent(1), 3);
  // Shrinking to 4 rows moves selection 7 down to the last row, 3; an empty component reports −1.
  // Neither reload tells the delegate.
  rows->counts = {4, 0};
  picker->reloadComponent(0);
  EXPECT_EQ(picker->selectedRowInComponent(0), 3);
  picker->reloadAllComponents();
  EXPECT_EQ(picker->selectedRowInComponent(1), -1);
  EXPECT_TRUE(rows->selections.empty());
}

}  // namespace
}  // namespace kit
