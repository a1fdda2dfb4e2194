/*
 * Exercises CollectionView with its flow layout: where items, headers and footers land, which item
 * lies under a point, how few cells scrolling creates, how cells follow their items through
 * deletes, moves and inserts, and how taps, drags and paging behave. ItemsSource serves as both
 * data source and delegate; it reads its texts from per-section vectors and counts the cells and
 * supplementary views requested. The fixture's show builds a fresh grid on the current layout and
 * source, so tests set both first. Update tests change the sections before announcing each change
 * to the grid.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/testing/UiTester.h"
#include "kit/ui/CollectionView.h"

namespace kit {
namespace {

using Texts = std::vector<std::string>;
using Paths = std::vector<IndexPath>;

// Carries the text the data source gave it, so visibleTexts can tell which item each cell shows.
class TextCell : public CollectionViewCell {
 public:
  std::string text;
};

class HeaderView : public CollectionReusableView {};

// A grid's data: sections of item texts, with optional per-item sizes and a header per section.
class ItemsSource : public CollectionViewDataSource, public CollectionViewDelegate {
 public:
  // The same identifier is registered in show and dequeued in cellForItemAtIndexPath.
  static constexpr const char* identifier = "item";

  std::vector<Texts> sections;
  std::function<Size(const IndexPath&)> itemSize;  // unset: the layout's own
  // Counted by the cell factory registered in show, one per new cell, so it tells how many cells
  // the grid created rather than reused.
  int cellsMade = 0;
  // Incremented for every header and footer request, including the footers this source declines.
  int supplementariesAsked = 0;
  Paths selected;

  int numberOfSectionsInCollectionView(CollectionView&) override { return static_cast<int>(sections.size()); }
  int numberOfItemsInSection(CollectionView&, int section) override {
    return static_cast<int>(sections[section].size());
  }
  std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(CollectionView& grid,
                                                             const IndexPath& indexPath) override {
    // The cast depends on show having registered a factory that makes TextCell under this
    // identifier.
    auto cell = std::dynamic_pointer_cast<TextCell>(grid.dequeueReusableCell(identifier, indexPath));
    cell->text = sections[indexPath.section][indexPath.item()];
    return cell;
  }
  std::shared_ptr<CollectionReusableView> viewForSupplementaryElementOfKind(CollectionView& grid,
                                                                            CollectionElementKind kind,
                                                                            const IndexPath& indexPath) override {
    ++supplementariesAsked;
    // Footers are declined with null, though each request is still counted.
    if (kind == CollectionElementKind::sectionFooter) return nullptr;
    return grid.dequeueReusableSupplementaryView(kind, "header", indexPath);
  }
  Size sizeForItemAtIndexPath(CollectionView& grid, const CollectionViewFlowLayout& layout,
                              const IndexPath& indexPath) override {
    return itemSize ? itemSize(indexPath) : CollectionViewDelegate::sizeForItemAtIndexPath(grid, layout, indexPath);
  }
  void didSelectItemAtIndexPath(CollectionView&, const IndexPath& indexPath) override { selected.push_back(indexPath); }
};

// Lists texts in the order visibleCells returns them; the tests compare that with item order.
Texts visibleTexts(CollectionView& grid) {
  Texts texts;
  for (const auto& cell : grid.visibleCells()) texts.push_back(std::static_pointer_cast<TextCell>(cell)->text);
  return texts;
}

Texts numbered(int count) {
  Texts texts;
  for (int i = 0; i < count; ++i) texts.push_back(std::to_string(i));
  return texts;
}

class CollectionTest : public ::testing::Test {
 protected:
  // A grid of `frame` on a screen-filling root view.
  void show(Rect frame = {0, 0, 320, 480}) {
    // Each call replaces grid with one built on whatever layout holds at that moment; the factory
    // captures this, so it counts into the fixture's source.
    grid = std::make_shared<CollectionView>(frame, layout);
    grid->registerCell(ItemsSource::identifier, [this] {
      ++source->cellsMade;
      return std::make_shared<TextCell>();
    });
    grid->registerSupplementaryViewClass<HeaderView>(CollectionElementKind::sectionHeader, "header");
    grid->setDataSource(source);
    grid->setDelegate(source);
    auto root = std::make_shared<View>();
    root->addSubview(grid);
    tester.show(root);
  }

  UiTester tester;
  std::shared_ptr<ItemsSource> source = std::make_shared<ItemsSource>();
  std::shared_ptr<CollectionViewFlowLayout> layout = std::make_shared<CollectionViewFlowLayout>();
  std::shared_ptr<CollectionView> grid;
};

// Compares with a 0.01 tolerance, since fractional positions such as those of the thirds case are
// not exact.
void expectFrame(Rect actual, Rect expected) {
  EXPECT_NEAR(actual.x(), expected.x(), 0.01);
  EXPECT_NEAR(actual.y(), expected.y(), 0.01);
  EXPECT_NEAR(actual.width(), expected.width(), 0.01);
  EXPECT_NEAR(actual.height(), expected.height(), 0.01);
}

TEST_F(CollectionTest, FlowLayoutPlacesItemsByTheirSizesSpacingsAndInsets) {
  struct Case {
    const char* name;
    CollectionViewScrollDirection direction;
    Rect frame;
    EdgeInsets contentInset;
    Size itemSize;
    double lineSpacing;
    double itemSpacing;
    EdgeInsets sectionInset;
    Size header;
    Size footer;
    int count;
    std::vector<Rect> frames;  // of the first items
    Size contentSize;
  };
  // 355 is the 375-point width minus the 10-point content inset on each side.
  const double third = 355.0 / 3;
  // In the first case three 100-point items and two 10-point gaps fill 320 exactly, and the lone
  // seventh item is centred at (320 − 100) / 2 = 110. In the second, 90-point items leave 50 spare
  // over two gaps, so full lines spread to x 0, 115 and 230, while the last line of two keeps the
  // 10-point minimum. In the third, the 30-point header and 10-point top inset put items at y 40,
  // and the height is 30 + 10 + 80 + 10 + 80 + 30 + 20 = 260.
  const Case cases[] = {
      {"full lines, a lone last item centred",
       CollectionViewScrollDirection::vertical,
       {0, 0, 320, 480},
       {},
       {100, 50},
       10,
       10,
       {},
       {},
       {},
       7,
       {{0, 0, 100, 50},
        {110, 0, 100, 50},
        {220, 0, 100, 50},
        {0, 60, 100, 50},
        {110, 60, 100, 50},
        {220, 60, 100, 50},
        {110, 120, 100, 50}},
       {320, 170}},
      {"full lines spread, the last keeps the minimum",
       CollectionViewScrollDirection::vertical,
       {0, 0, 320, 480},
       {},
       {90, 40},
       5,
       10,
       {},
       {},
       {},
       5,
       {{0, 0, 90, 40}, {115, 0, 90, 40}, {230, 0, 90, 40}, {0, 45, 90, 40}, {100, 45, 90, 40}},
       {320, 85}},
      {"section insets, header and footer",
       CollectionViewScrollDirection::vertical,
       {0, 0, 320, 480},
       {},
       {80, 80},
       10,
       10,
       {10, 20, 30, 40},
       {0, 30},
       {0, 20},
       4,
       {{20, 40, 80, 80}, {110, 40, 80, 80}, {200, 40, 80, 80}, {110, 130, 80, 80}},
       {320, 260}},
      {"a horizontal strip",
       CollectionViewScrollDirection::horizontal,
       {5, 0, 300, 56},
       {},
       {46, 56},
       0,
       0,
       {},
       {},
       {},
       5,
       {{0, 0, 46, 56}, {46, 0, 46, 56}, {92, 0, 46, 56}, {138, 0, 46, 56}, {184, 0, 46, 56}},
       {230, 56}},
      {"thirds of the width inside a content inset",
       CollectionViewScrollDirection::vertical,
       {0, 0, 375, 400},
       {10, 10, 10, 10},
       {third, third},
       0,
       0,
       {},
       {},
       {},
       4,
       {{0, 0, third, third}, {third, 0, third, third}, {2 * third, 0, third, third}, {third, third, third, third}},
       {355, 2 * third}},
  };
  // Each case gets a new layout and, through show, a new grid, so settings do not carry over; the
  // source is reused with fresh sections.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    layout = std::make_shared<CollectionViewFlowLayout>();
    layout->setScrollDirection(c.direction);
    layout->setItemSize(c.itemSize);
    layout->setMinimumLineSpacing(c.lineSpacing);
    layout->setMinimumInteritemSpacing(c.itemSpacing);
    layout->setSectionInset(c.sectionInset);
    layout->setHeaderReferenceSize(c.header);
    layout->setFooterReferenceSize(c.footer);
    source->sections = {numbered(c.count)};
    show(c.frame);
    // The inset is set after the grid is shown, yet the expected frames already account for it.
    grid->setContentInset(c.contentInset);
    for (int i = 0; i < static_cast<int>(c.frames.size()); ++i) {
      SCOPED_TRACE(i);
      expectFrame(grid->frameForItemAtIndexPath({0, i}), c.frames[i]);
    }
    EXPECT_NEAR(grid->contentSize().width, c.contentSize.width, 0.01);
    EXPECT_NEAR(grid->contentSize().height, c.contentSize.height, 0.01);
  }
  // After the loop the layout is the last case's, whose footer size is zero, so section 0 has no
  // footer frame.
  EXPECT_TRUE(layout->frameForSupplementaryView(CollectionElementKind::sectionFooter, 0).isEmpty());
}

TEST_F(CollectionTest, PerItemSizesCentreOnTheirLineAndHeadersTakeTheirPlace) {
  layout->setHeaderReferenceSize({0, 30});
  layout->setFooterReferenceSize({0, 20});
  source->sections = {{"a", "b", "c"}, {"d"}};
  source->itemSize = [](const IndexPath& p) { return p.item() == 1 ? Size{100, 60} : Size{100, 40}; };
  show();
  // Item 1 is 60 high, so the first line is 60 high and the 40-high items centre in it at 30 + (60
  // − 40) / 2 = 40.
  expectFrame(grid->frameForItemAtIndexPath({0, 0}), {0, 40, 100, 40});
  expectFrame(grid->frameForItemAtIndexPath({0, 1}), {110, 30, 100, 60});
  expectFrame(grid->frameForItemAtIndexPath({0, 2}), {220, 40, 100, 40});
  // Section 0 ends with its footer at 90-110; section 1's header lies at 110-140.
  expectFrame(layout->frameForSupplementaryView(CollectionElementKind::sectionHeader, 1), {0, 110, 320, 30});
  // Section 1's lone item is centred like a last line: (320 − 100) / 2 = 110.
  expectFrame(grid->frameForItemAtIndexPath({1, 0}), {110, 140, 100, 40});
  auto header = grid->supplementaryView(CollectionElementKind::sectionHeader, 1);
  ASSERT_NE(std::dynamic_pointer_cast<HeaderView>(header), nullptr);
  EXPECT_EQ(header->frame(), (Rect{0, 110, 320, 30}));
  EXPECT_EQ(header->reuseIdentifier(), "header");
  // Footers are asked for too, once each while in view; this source gives none.
  EXPECT_EQ(grid->supplementaryView(CollectionElementKind::sectionFooter, 0), nullptr);
  // Four requests: a header and a footer for each of the two sections.
  EXPECT_EQ(source->supplementariesAsked, 4);
  // Scrolling by one point keeps the same views on screen, and the count staying at 4 shows that
  // views already shown are not requested again.
  grid->setContentOffset({0, 1});
  tester.settle();
  EXPECT_EQ(source->supplementariesAsked, 4);
}

TEST_F(CollectionTest, FindsTheItemUnderAPoint) {
  layout->setItemSize({100, 100});
  layout->setHeaderReferenceSize({0, 50});
  source->sections = {numbered(5)};
  show();
  struct Case {
    Point point;
    std::optional<IndexPath> item;
  };
  // The cases imply 10-point spacings below a 50-point header. Item 0 spans 0–100 by 50–150, item
  // 1 starts at x 110, and the second line starts at y 160. With only five items, nothing lies at
  // y 400.
  const Case cases[] = {
      {{50, 20}, std::nullopt},      {{50, 50}, IndexPath{0, 0}},  {{105, 60}, std::nullopt},
      {{111, 149}, IndexPath{0, 1}}, {{319, 60}, IndexPath{0, 2}}, {{50, 155}, std::nullopt},
      {{150, 200}, IndexPath{0, 4}}, {{50, 200}, IndexPath{0, 3}}, {{50, 400}, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(grid->indexPathForItemAtPoint(c.point), c.item) << c.point.x << ", " << c.point.y;
  }
}

TEST_F(CollectionTest, MakesCellsOnlyForVisibleItemsAndReusesThem) {
  layout->setItemSize({100, 100});
  source->sections = {numbered(300)};
  show();
  // Lines every 110 points: five lines of three show in 480 points.
  EXPECT_EQ(source->cellsMade, 15);
  int mostShown = 0;
  // Stepping 13 points at a time passes through many overlaps of the lines with the visible area,
  // so mostShown reaches the largest number of cells shown at once.
  for (double y = 0; y <= grid->maximumContentOffset().y; y += 13) {
    grid->setContentOffset({0, y});
    tester.settle();
    mostShown = std::max(mostShown, static_cast<int>(grid->visibleCells().size()));
  }
  grid->setContentOffset(grid->maximumContentOffset());
  // Equality with the peak means every cell that left the screen was reused instead of a new one
  // being made.
  EXPECT_EQ(source->cellsMade, mostShown);
  EXPECT_EQ(visibleTexts(*grid).back(), "299");
}

TEST_F(CollectionTest, DeletesMovesAndInsertsKeepEachItemWithItsCell) {
  source->sections = {{"a", "b", "c", "d", "e", "f"}};
  show();
  auto cellOf = [&](int item) { return grid->cellForItemAtIndexPath({0, item}); };
  auto cellC = cellOf(2);
  auto cellA = cellOf(0);

  // The data changes first and the update is announced after, so the grid reads counts that
  // already match the change.
  source->sections[0].erase(source->sections[0].begin() + 1);
  grid->deleteItems({{0, 1}});
  EXPECT_EQ(visibleTexts(*grid), (Texts{"a", "c", "d", "e", "f"}));
  // The cell that showed c now belongs to index 1 and has moved to that slot's frame.
  EXPECT_EQ(cellOf(1), cellC);
  EXPECT_EQ(cellC->frame(), grid->frameForItemAtIndexPath({0, 1}));

  // [a c d e f] with the first item dragged onto the fourth place.
  source->sections[0] = {"c", "d", "e", "a", "f"};
  grid->moveItem({0, 0}, {0, 3});
  EXPECT_EQ(visibleTexts(*grid), (Texts{"c", "d", "e", "a", "f"}));
  EXPECT_EQ(cellOf(3), cellA);
  EXPECT_EQ(cellOf(0), cellC);
  EXPECT_EQ(cellA->frame(), grid->frameForItemAtIndexPath({0, 3}));

  source->sections[0].insert(source->sections[0].begin(), "z");
  grid->insertItems({{0, 0}});
  EXPECT_EQ(visibleTexts(*grid), (Texts{"z", "c", "d", "e", "a", "f"}));
  EXPECT_EQ(cellOf(4), cellA);

  // Half a second lets the deletion's animation finish before cells are counted in the view tree.
  tester.runFor(0.5);
  EXPECT_EQ(grid->visibleCells().size(), 6u);
  EXPECT_EQ(findViews<TextCell>(*grid).size(), 6u);  // the deleted item's cell has faded away
}

TEST_F(CollectionTest, CountsThatDisagreeWithTheDataSourceReloadEverything) {
  source->sections = {{"a", "b", "c"}};
  show();
  source->sections[0] = {"b"};
  // The count fell by two while only one deletion was announced, yet the grid ends up showing just
  // b.
  grid->deleteItems({{0, 0}});  // two went, one announced
  EXPECT_EQ(visibleTexts(*grid), (Texts{"b"}));
  // A move to index 5, which does not exist among one item, must still leave the grid showing b.
  grid->moveItem({0, 0}, {0, 5});
  EXPECT_EQ(visibleTexts(*grid), (Texts{"b"}));
}

TEST_F(CollectionTest, ATapSelectsTheItemAndADragScrolls) {
  layout->setItemSize({100, 100});
  source->sections = {numbered(60)};
  show();
  // Taps take window coordinates, so the item's centre is converted with a null target view.
  Point onItem4 = grid->convertPointToView(grid->frameForItemAtIndexPath({0, 4}).center(), nullptr);
  tester.tapAt(onItem4);
  EXPECT_EQ(source->selected, (Paths{{0, 4}}));
  EXPECT_TRUE(grid->cellForItemAtIndexPath({0, 4})->isSelected());

  // A 300-point upward drag over 0.3 seconds must scroll past 250 points and must not add a
  // selection.
  tester.dragAt({160, 400}, {160, 100}, 0.3, 10);
  EXPECT_GT(grid->contentOffset().y, 250);
  EXPECT_EQ(source->selected.size(), 1u);
  grid->setPagingEnabled(true);
  // Three seconds let the earlier scroll come to rest before paging is tested.
  tester.runFor(3);
  tester.dragAt({160, 400}, {160, 200}, 0.5, 10);
  tester.runFor(1);
  double offset = grid->contentOffset().y;
  // With paging on, the offset must come to rest on a multiple of the grid's 480-point height.
  EXPECT_EQ(offset, std::round(offset / 480) * 480);
}

}  // namespace
}  // namespace kit
