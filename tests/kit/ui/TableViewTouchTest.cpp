/*
 * Drives a TableView with simulated taps and drags through the TableTest fixture. Taps select and
 * deselect rows and are reported to the RowsSource. Left strokes on editable rows uncover a delete
 * button, and tapping it commits the delete. Drags scroll and then decelerate, paging settles on
 * whole pages, and the section index jumps to a section. centreOfRow converts a row's centre to
 * window coordinates so each touch lands on that row, and swipeLeft supplies the quick stroke the
 * swipe cases share.
 */
#include <gtest/gtest.h>

#include "TablesFixture.h"
#include "kit/ui/Button.h"
#include "kit/ui/TableSectionIndexView.h"

namespace kit {
namespace {

using Rows = std::vector<std::string>;
using Paths = std::vector<IndexPath>;

TEST_F(TableTest, TapsSelectRowsAndTellTheDelegate) {
  source->sections = {RowsSource::numbered("r", 10)};
  show();
  tester.tapAt(centreOfRow({0, 2}));
  EXPECT_EQ(source->selected, (Paths{{0, 2}}));
  EXPECT_TRUE(table->cellForRowAtIndexPath({0, 2})->isSelected());

  tester.tapAt(centreOfRow({0, 4}));
  // Tapping a second row deselects the first before it selects the new one, and both steps are
  // reported.
  EXPECT_EQ(source->deselected, (Paths{{0, 2}}));
  EXPECT_EQ(source->selected, (Paths{{0, 2}, {0, 4}}));
  EXPECT_FALSE(table->cellForRowAtIndexPath({0, 2})->isSelected());
  EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{0, 4}));

  table->setAllowsSelection(false);
  tester.tapAt(centreOfRow({0, 5}));
  EXPECT_EQ(source->selected.size(), 2u);
  // Turning selection off also clears the existing selection, and later taps select nothing.
  EXPECT_EQ(table->indexPathForSelectedRow(), std::nullopt);
}

// A quick stroke to the left across a row, as a finger swipes.
void swipeLeft(UiTester& tester, Point centre) {
  // Covers 160 points, from 100 right of the centre to 60 left of it, in 0.2 seconds.
  tester.dragAt({centre.x + 100, centre.y}, {centre.x - 60, centre.y}, 0.2, 8);
}

TEST_F(TableTest, ALeftSwipeUncoversTheDeleteButtonAndItsTapCommitsTheDelete) {
  source->sections = {{"a", "b", "c", "d"}};
  source->editable = true;
  // A custom title lets the test find the button by that text.
  source->deleteTitle = "删除";
  show();
  auto cell = table->cellForRowAtIndexPath({0, 2});

  swipeLeft(tester, centreOfRow({0, 2}));
  EXPECT_EQ(table->indexPathForDeleteConfirmation(), (IndexPath{0, 2}));
  EXPECT_EQ(table->contentOffset().y, 0);  // the stroke did not scroll
  EXPECT_TRUE(source->selected.empty());
  auto button = tester.viewWithText("删除");
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->isDescendantOf(cell.get()));
  // The button covers the row's right end; the content keeps its place and ends before it.
  tester.runFor(0.5);
  EXPECT_EQ(button->frame().maxX(), cell->bounds().width());
  EXPECT_EQ(cell->contentView()->frame().x(), 0);
  EXPECT_EQ(cell->contentView()->frame().maxX(), button->frame().minX());
  // The text label keeps its 15-point inset inside the cell.
  EXPECT_EQ(cell->textLabel()->convertRectToView(cell->textLabel()->bounds(), cell.get()).minX(), 15);

  EXPECT_TRUE(tester.tap(*button));
  // The source's commit erases the row from its data and deletes it from the table, since
  // deletesOnCommit defaults to true.
  EXPECT_EQ(source->committed, (Paths{{0, 2}}));
  EXPECT_EQ(visibleTexts(*table), (Rows{"a", "b", "d"}));
  EXPECT_EQ(table->indexPathForDeleteConfirmation(), std::nullopt);
  EXPECT_EQ(tester.viewWithText("删除"), nullptr);
  EXPECT_TRUE(source->selected.empty());
}

// However slow or short, a drag to the left on a deletable row is the row's stroke and never its
// tap; far enough, it uncovers the button.
TEST_F(TableTest, ALeftDragOnADeletableRowIsItsStrokeNeverItsTap) {
  struct Case {
    const char* name;
    double distance;
    double seconds;
    bool uncovers;
  };
  // The slow case checks that a long duration does not make the drag a tap; the short case moves
  // 20 points, too little to uncover the button.
  for (const Case c : {Case{"quick", 160, 0.2, true}, Case{"slow", 160, 2, true}, Case{"short", 20, 1, false}}) {
    source->sections = {{"a", "b", "c"}};
    source->editable = true;
    show();
    Point centre = centreOfRow({0, 1});
    // The 3-point vertical drift checks that a mostly horizontal drag still does not scroll.
    tester.dragAt({centre.x + 100, centre.y}, {centre.x + 100 - c.distance, centre.y + 3}, c.seconds, 20);
    EXPECT_EQ(table->indexPathForDeleteConfirmation(), c.uncovers ? std::optional<IndexPath>({0, 1}) : std::nullopt)
        << c.name;
    EXPECT_TRUE(source->selected.empty()) << c.name;
    EXPECT_FALSE(table->cellForRowAtIndexPath({0, 1})->isHighlighted()) << c.name;
    EXPECT_EQ(table->contentOffset().y, 0) << c.name;
  }
}

TEST_F(TableTest, SwipesOfferNoDeleteWhereTheRowCannotBeEdited) {
  struct Case {
    bool editable;
    bool leftwards;
  };
  // A non-editable row swiped left, then an editable row dragged right.
  for (const Case c : {Case{false, true}, Case{true, false}}) {
    source->sections = {{"a", "b", "c"}};
    source->editable = c.editable;
    show();
    Point centre = centreOfRow({0, 1});
    if (c.leftwards) {
      swipeLeft(tester, centre);
    } else {
      tester.dragAt({centre.x - 100, centre.y}, {centre.x + 60, centre.y}, 0.2, 8);
    }
    EXPECT_EQ(table->indexPathForDeleteConfirmation(), std::nullopt);
    // "Delete" is the source's default title, so a shown button would be found by it.
    EXPECT_EQ(tester.viewWithText("Delete"), nullptr);
  }
  EXPECT_TRUE(source->committed.empty());
}

TEST_F(TableTest, ATapBesideTheDeleteButtonPutsItAwayAndSelectsNothing) {
  source->sections = {{"a", "b", "c"}};
  source->editable = true;
  show();
  swipeLeft(tester, centreOfRow({0, 1}));
  ASSERT_TRUE(table->indexPathForDeleteConfirmation());

  // The tap lands on another row; it only puts the button away and selects nothing.
  tester.tapAt(centreOfRow({0, 0}));
  tester.runFor(0.5);
  EXPECT_EQ(table->indexPathForDeleteConfirmation(), std::nullopt);
  EXPECT_EQ(tester.viewWithText("Delete"), nullptr);
  // After the button is put away, the content slides back to x 0.
  EXPECT_EQ(table->cellForRowAtIndexPath({0, 1})->contentView()->frame().x(), 0);
  EXPECT_TRUE(source->selected.empty());
  EXPECT_TRUE(source->committed.empty());
}

TEST_F(TableTest, ADragScrollsAndDeceleratesWithEveryStepHeard) {
  source->sections = {RowsSource::numbered("r", 1000)};
  show();
  // A 300-point upward drag in 0.1 seconds.
  tester.dragAt({187, 500}, {187, 200}, 0.1, 10);
  double released = table->contentOffset().y;
  EXPECT_GE(released, 250);  // less the distance that started the pan
  int stepsWhileDragging = source->scrollSteps;
  EXPECT_GE(stepsWhileDragging, 9);

  tester.runFor(4);
  // Deceleration carries the offset more than 500 points further, and each step reaches
  // scrollViewDidScroll.
  EXPECT_GT(table->contentOffset().y, released + 500);
  EXPECT_GT(source->scrollSteps, stepsWhileDragging + 10);
  EXPECT_FALSE(table->isDecelerating());
  // Even after the fling, no more cells were made than can show at once.
  EXPECT_LE(source->cellsMade, 17);
  // The first visible row is the one whose top lies at or above the offset: offset / 44, rounded
  // down.
  EXPECT_EQ(visibleTexts(*table).front(), "r" + std::to_string(static_cast<int>(table->contentOffset().y / 44)));
}

TEST_F(TableTest, PagingSettlesOnAWholePage) {
  source->sections = {RowsSource::numbered("r", 100)};
  // A 440-point page holds exactly ten 44-point rows.
  show({0, 0, 375, 440});
  table->setPagingEnabled(true);
  tester.dragAt({187, 400}, {187, 150}, 0.5, 10);
  tester.runFor(1);
  // The 250-point drag settles on the next whole page, 440, with r10 at the top.
  EXPECT_EQ(table->contentOffset().y, 440);
  EXPECT_EQ(visibleTexts(*table).front(), "r10");
}

TEST_F(TableTest, TheSectionIndexJumpsToTheTouchedSection) {
  source->sections = {RowsSource::numbered("a", 20), RowsSource::numbered("b", 20)};
  source->headerTitles = {"A", "B"};
  source->indexTitles = {"A", "B"};
  show();
  auto index = tester.find<TableSectionIndexView>();
  ASSERT_NE(index, nullptr);
  EXPECT_EQ(index->count(), 2u);
  // Two letters of 16 points, centred: B lies just below the middle.
  Point onB = index->convertPointToView({8, index->bounds().height() / 2 + 8}, nullptr);
  tester.tapAt(onB);
  // Section B starts after A's 22-point header and 20 rows of 44: 902.
  EXPECT_EQ(table->contentOffset().y, 902);
  EXPECT_EQ(visibleTexts(*table).front(), "b0");
  // A touch on the index does not select a row.
  EXPECT_TRUE(source->selected.empty());
}

}  // namespace
}  // namespace kit
