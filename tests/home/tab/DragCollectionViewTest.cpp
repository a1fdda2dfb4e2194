/*
 * Checks the list move behind drag reordering and the drag-and-drop grid that uses it.
 * moveListElement is tested on its own over in-range, equal and out-of-range places. The grid
 * tests lay five 60-point items in one row of a 300-point grid. LetterGrid serves as both data
 * source and drag delegate: the grid reads its list, hands back each reordered list and asks
 * whether a place may be taken. After release the drop runs for a fixed duration, which settleDrop
 * waits out.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "home/tab/DragCollectionView.h"
#include "home/tab/DragReorder.h"
#include "kit/testing/UiTester.h"
#include "kit/ui/CollectionViewCell.h"
#include "kit/ui/CollectionViewFlowLayout.h"
#include "kit/ui/ImageView.h"

namespace {

// Splits text into one-character strings, so "ABC" becomes ["A","B","C"] and "" an empty array.
kit::Value letters(const std::string& text) {
  kit::Value list = kit::Value::array();
  for (const char letter : text) list.push_back(std::string(1, letter));
  return list;
}

struct MoveCase {
  std::string list;
  int from;
  int to;
  std::string expected;
};

TEST(DragReorderTest, TheElementTravelsAndTheOnesBetweenShiftTowardsItsOldPlace) {
  // 0 to 3 takes A out and puts it at index 3, with B, C and D moving one left: BCDAE. A from or
  // to outside 0..4, an equal pair and the empty list all leave the list as it was.
  const std::vector<MoveCase> cases = {
      {"ABCDE", 0, 3, "BCDAE"}, {"ABCDE", 3, 0, "DABCE"}, {"ABCDE", 4, 0, "EABCD"},  {"ABCDE", 1, 2, "ACBDE"},
      {"ABCDE", 2, 2, "ABCDE"}, {"ABCDE", 0, 5, "ABCDE"}, {"ABCDE", -1, 2, "ABCDE"}, {"", 0, 0, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(moveListElement(letters(c.list), c.from, c.to), letters(c.expected))
        << c.list << " " << c.from << " -> " << c.to;
  }
}

// Five 60-point items in a row, each lettered; the owner records every list it is handed.
class LetterGrid : public DragCollectionViewDataSource {
 public:
  int numberOfItemsInSection(kit::CollectionView&, int) override { return static_cast<int>(list.size()); }
  std::shared_ptr<kit::CollectionViewCell> cellForItemAtIndexPath(kit::CollectionView& grid,
                                                                  const kit::IndexPath& indexPath) override {
    auto cell = grid.dequeueReusableCell("cell", indexPath);
    // The tag is 100 plus the letter's character code, so "A" gives 165.
    cell->setTag(100 + static_cast<int>(list.at(static_cast<std::size_t>(indexPath.item())).get<std::string>()[0]));
    return cell;
  }
  kit::Value dataSourceOfDragCollectionViewData(DragCollectionView&) override { return list; }
  // Takes the new list as current and records it, so a test can count the handings.
  void dataSourceOfDragCollectionView(DragCollectionView&, const kit::Value& newData) override {
    list = newData;
    handed.push_back(newData);
  }
  // The default of -1 matches no item, so every place may be taken until a test sets one.
  bool collectionViewCanMoveToIndexPath(DragCollectionView&, const kit::IndexPath& indexPath) override {
    return indexPath.item() != refusedPlace;
  }

  kit::Value list = letters("ABCDE");
  std::vector<kit::Value> handed;
  int refusedPlace = -1;
};

class DragCollectionViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto layout = std::make_shared<kit::CollectionViewFlowLayout>();
    layout->setItemSize({60, 60});
    layout->setMinimumInteritemSpacing(0);
    layout->setMinimumLineSpacing(0);
    // 60-point items with no spacing fill the 300-point width with exactly five per row, so all
    // five letters sit in the first row.
    grid = std::make_shared<DragCollectionView>(kit::Rect{0, 0, 300, 300}, layout);
    grid->registerCellClass<kit::CollectionViewCell>("cell");
    grid->setDataSource(owner);
    grid->setDragCollectionDelegate(owner);
    tester.show(grid);
  }

  // The centre of the item at a place, in the window.
  static kit::Point place(int item) { return {30 + 60.0 * item, 30}; }
  // The extra tenth of a second makes sure the drop has finished.
  void settleDrop() { tester.runFor(DragCollectionView::dropDuration + 0.1); }

  kit::UiTester tester;
  std::shared_ptr<LetterGrid> owner = std::make_shared<LetterGrid>();
  std::shared_ptr<DragCollectionView> grid;
};

TEST_F(DragCollectionViewTest, AHeldItemDraggedOntoTheFourthPlaceLandsThereAndTheSnapshotGlidesHome) {
  tester.pressHoldAndDrag(place(0), place(3));
  settleDrop();
  EXPECT_EQ(owner->list, letters("BCDAE"));
  EXPECT_EQ(owner->handed.size(), 3u);  // one list per place passed
  ASSERT_TRUE(grid->snapMoveCell());
  // After the drop the snapshot is out of the view tree, the grid takes touches again and no cell
  // stays hidden.
  EXPECT_FALSE(grid->snapMoveCell()->superview());
  EXPECT_TRUE(grid->isUserInteractionEnabled());
  for (const auto& cell : grid->visibleCells()) EXPECT_FALSE(cell->isHidden());
}

TEST_F(DragCollectionViewTest, DraggingTheFourthItemOntoTheFirstPlace) {
  tester.pressHoldAndDrag(place(3), place(0));
  settleDrop();
  EXPECT_EQ(owner->list, letters("DABCE"));
}

TEST_F(DragCollectionViewTest, AShortPressAPressOutsideAndAShortDragChangeNothing) {
  tester.pressHoldAndDrag(place(0), place(3), 0.5);  // not held long enough
  // Items occupy y 0 to 60, so a press at 250 meets none.
  tester.pressHoldAndDrag({30, 250}, place(2));      // below every item
  // A 20-point move from the centre, 90 to 110, stays inside item 1, which spans 60 to 120.
  tester.pressHoldAndDrag(place(1), {place(1).x + 20, 30});
  settleDrop();
  // None of the three hands a list.
  EXPECT_TRUE(owner->handed.empty());
  EXPECT_EQ(owner->list, letters("ABCDE"));
}

TEST_F(DragCollectionViewTest, ARefusedPlaceIsNeverTaken) {
  owner->refusedPlace = 2;
  tester.pressHoldAndDrag(place(0), place(2), 1.1, 0.5, 4);
  settleDrop();
  // The item moves to the second place on the way but not onto the refused third.
  EXPECT_EQ(owner->list, letters("BACDE"));
}

TEST_F(DragCollectionViewTest, TheDropTakesAQuarterSecondDuringWhichTheGridIgnoresTouches) {
  tester.pressHoldAndDrag(place(0), place(1));
  // Right after release the drop is still running and the grid refuses touches.
  EXPECT_FALSE(grid->isUserInteractionEnabled());
  settleDrop();
  EXPECT_TRUE(grid->isUserInteractionEnabled());
}

}  // namespace
