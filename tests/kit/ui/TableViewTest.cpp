/*
 * Tests TableView layout and data handling with the TablesFixture. A RowsSource supplies row
 * texts, heights and titles and counts the cells it has to make, and show() puts a table of a
 * given frame on a 375 x 667 root. Rows are 44 points high unless the source sets rowHeight. Cases
 * cover making and reusing cells while scrolling; frames of rows, headers and footers; finding the
 * row under a point; header heights that follow the style; pinned plain headers; inserts, deletes
 * and reloads that keep cells and selection; scrolling a row into place; and limiting the offset
 * after the data shrinks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "TablesFixture.h"
#include "kit/ui/TableSectionTitleView.h"

namespace kit {
namespace {

using Rows = std::vector<std::string>;

TEST_F(TableTest, MakesCellsOnlyForVisibleRowsAndReusesThemToTheEnd) {
  source->sections = {RowsSource::numbered("r", 1000)};
  show();

  // 667 points show rows 0 to 15 (the last in part).
  EXPECT_EQ(source->cellsMade, 16);
  EXPECT_EQ(table->visibleCells().size(), 16u);
  // 1000 rows of 44 points.
  EXPECT_EQ(table->contentSize().height, 44000);

  int mostShown = 0;
  // A step of 7 does not divide 44, so most offsets leave rows cut at both edges.
  for (double y = 0; y <= table->maximumContentOffset().y; y += 7) {
    table->setContentOffset({0, y});
    tester.settle();
    mostShown = std::max(mostShown, static_cast<int>(table->visibleCells().size()));
  }
  // The last offset is 44000 - 667 = 43333, and 43333 / 44 = 984.8, so rows 984 to 999 show.
  table->setContentOffset(table->maximumContentOffset());
  tester.settle();

  EXPECT_EQ(mostShown, 17);  // a misaligned offset shows a part of one more row
  // No more cells were made than were ever on screen at once, so every later row took a parked
  // cell.
  EXPECT_EQ(source->cellsMade, mostShown);
  auto paths = table->indexPathsForVisibleRows();
  ASSERT_FALSE(paths.empty());
  EXPECT_EQ(paths.front(), (IndexPath{0, 984}));
  EXPECT_EQ(paths.back(), (IndexPath{0, 999}));
  EXPECT_EQ(visibleTexts(*table).back(), "r999");
  // The cells off screen are parked, not kept in the table.
  auto cells = std::count_if(table->subviews().begin(), table->subviews().end(), [](const auto& view) {
    return std::dynamic_pointer_cast<TableViewCell>(view) != nullptr;
  });
  // Only the visible rows' cells stay as table subviews.
  EXPECT_EQ(cells, static_cast<long>(paths.size()));
}

TEST_F(TableTest, ParkedCellsArePreparedForReuseAndUnregisteredIdentifiersGiveNothing) {
  // Counts the prepareForReuse calls each cell receives.
  struct CountingCell : TableViewCell {
    using TableViewCell::TableViewCell;
    void prepareForReuse() override {
      TableViewCell::prepareForReuse();
      ++prepared;
    }
    int prepared = 0;
  };
  source->sections = {RowsSource::numbered("r", 100)};
  // Builds the table without show() so the CountingCell class can be registered under the row
  // identifier before any cell is made.
  table = source->makeTable(source, {0, 0, 375, 667});
  table->registerCellClass<CountingCell>(RowsSource::identifier);
  tester.show(table);  // the window sizes its root to the screen
  // An identifier with no registration gives no cell.
  EXPECT_EQ(table->dequeueReusableCell("unknown"), nullptr);

  auto first = table->cellForRowAtIndexPath({0, 0});
  // At 30 rows down (1320 points), rows 30 to 45 show; none of them were on screen before.
  table->setContentOffset({0, 44 * 30});
  tester.settle();
  // Every row now in view took a parked cell, prepared once; none was made anew.
  for (const auto& cell : table->visibleCells()) {
    auto counting = std::dynamic_pointer_cast<CountingCell>(cell);
    ASSERT_NE(counting, nullptr);
    EXPECT_EQ(counting->prepared, 1);
  }
  // The first cell now serves another row, so it no longer maps to row 0.
  EXPECT_NE(table->indexPathForCell(*first), (IndexPath{0, 0}));
  EXPECT_EQ(visibleTexts(*table).front(), "r30");
}

TEST_F(TableTest, LaysOutSectionsByTheirHeights) {
  source->sections = {{"a0", "a1"}, {"b0", "b1", "b2"}};
  source->headerHeights = {30, 20};
  // Section 0 rows are 50 high and section 1 rows are 40, 41 and 42.
  source->rowHeight = [](const IndexPath& p) { return p.section == 0 ? 50.0 : 40.0 + p.row; };
  show();
  auto header = std::make_shared<View>(Rect{0, 0, 375, 100});
  table->setTableHeaderView(header);
  auto footer = std::make_shared<View>(Rect{0, 0, 10, 40});
  table->setTableFooterView(footer);

  struct Case {
    IndexPath row;
    Rect frame;
  };
  // Traced: table header 100, section 0 header 30, so row 0 starts at 130 and row 1 at 180;
  // section 0 ends at 230, section 1's header adds 20, so its rows start at 250, 290 and 331 and
  // end at 373.
  const Case cases[] = {
      {{0, 0}, {0, 130, 375, 50}}, {{0, 1}, {0, 180, 375, 50}}, {{1, 0}, {0, 250, 375, 40}},
      {{1, 1}, {0, 290, 375, 41}}, {{1, 2}, {0, 331, 375, 42}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.row.section << "." << c.row.row);
    EXPECT_EQ(table->rectForRowAtIndexPath(c.row), c.frame);
    // Settles first so the cell is laid out at its frame before it is compared.
    tester.settle();
    auto cell = table->cellForRowAtIndexPath(c.row);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->frame(), c.frame);
  }
  EXPECT_EQ(table->rectForHeaderInSection(1), (Rect{0, 230, 375, 20}));
  // Section 1 spans its header and rows: 20 + 40 + 41 + 42 = 143.
  EXPECT_EQ(table->rectForSection(1), (Rect{0, 230, 375, 143}));
  EXPECT_EQ(table->contentSize().height, 413);
  EXPECT_EQ(header->frame(), (Rect{0, 0, 375, 100}));
  // The footer follows the last section at 373 and is stretched from 10 to the table's width; 373
  // + 40 gives the content height of 413.
  EXPECT_EQ(footer->frame(), (Rect{0, 373, 375, 40}));
}

TEST_F(TableTest, FindsTheRowUnderAPointAcrossSectionsWithHeaders) {
  source->sections = {{"a0", "a1"}, {}, {"c0"}};
  source->headerHeights = {22, 22, 22};
  show();
  // Section 0: header 0-22, rows 22-110; section 1: header 110-132; section 2: header 132-154,
  // row 154-198.
  struct Case {
    double y;
    std::optional<IndexPath> row;
  };
  // Row tops count as inside the row and row bottoms do not (22 is in row 0, 198 is in no row);
  // the empty section has a header and no rows.
  const Case cases[] = {
      {0, std::nullopt},      {21.9, std::nullopt},     {22, IndexPath{0, 0}}, {65.9, IndexPath{0, 0}},
      {66, IndexPath{0, 1}},  {109, IndexPath{0, 1}},   {110, std::nullopt},   {140, std::nullopt},
      {154, IndexPath{2, 0}}, {197.9, IndexPath{2, 0}}, {198, std::nullopt},   {-5, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(table->indexPathForRowAtPoint({100, c.y}), c.row) << "y " << c.y;
  }
  // x 400 is past the 375-point width, so no row is found.
  EXPECT_EQ(table->indexPathForRowAtPoint({400, 30}), std::nullopt);
}

TEST_F(TableTest, AutomaticSectionHeightsFollowTheStyle) {
  struct Case {
    TableViewStyle style;
    std::vector<std::string> titles;
    double header0;
    double header1;
    double footer0;
  };
  // A plain table shows a 22-point header only for a non-empty title; a grouped table gives 10
  // points to every header and footer, and 28 to a titled header.
  const Case cases[] = {
      {TableViewStyle::plain, {}, 0, 0, 0},
      {TableViewStyle::plain, {"A", ""}, 22, 0, 0},
      {TableViewStyle::grouped, {}, 10, 10, 10},
      {TableViewStyle::grouped, {"A", ""}, 28, 10, 10},
  };
  for (const auto& c : cases) {
    source->sections = {{"a"}, {"b"}};
    source->headerTitles = c.titles;
    // show() builds a new table per case with that case's style.
    show({0, 0, 375, 667}, c.style);
    EXPECT_EQ(table->rectForHeaderInSection(0).height(), c.header0);
    EXPECT_EQ(table->rectForHeaderInSection(1).height(), c.header1);
    EXPECT_EQ(table->rectForFooterInSection(0).height(), c.footer0);
    bool titled = !c.titles.empty();
    // The header view is a TableSectionTitleView only when titles are given.
    EXPECT_EQ(std::dynamic_pointer_cast<TableSectionTitleView>(table->headerViewForSection(0)) != nullptr, titled);
  }
  // The delegate's heights win, also over the grouped defaults.
  source->headerTitles = {};
  source->headerHeights = {0, 15};
  show({0, 0, 375, 667}, TableViewStyle::grouped);
  EXPECT_EQ(table->rectForHeaderInSection(0).height(), 0);
  // Row {1, 0} starts after section 0's 0 header, 44 row and grouped 10 footer, then section 1's
  // 15 header: 69.
  EXPECT_EQ(table->rectForRowAtIndexPath({1, 0}).y(), 44 + 10 + 15);
}

TEST_F(TableTest, PlainHeadersStayPinnedUntilTheNextSectionPushesThem) {
  source->sections = {RowsSource::numbered("a", 20), RowsSource::numbered("b", 20)};
  source->headerTitles = {"A", "B"};
  show();
  struct Case {
    double offset;
    double headerAY;
    bool headerBShown;
  };
  // Section A spans 0-902 (header 22, rows 880); B's header starts at 902.
  const Case cases[] = {{0, 0, false}, {200, 200, false}, {890, 880, true}, {902, 0, true}};
  // headerAY is in the table's content coordinates: a pinned header's y equals the offset until
  // B's header at 902 pushes it to 902 - 22 = 880.
  for (const auto& c : cases) {
    table->setContentOffset({0, c.offset});
    tester.settle();
    auto a = table->headerViewForSection(0);
    // At 902 section A has scrolled away, so only B's header is checked.
    if (c.offset < 902) {
      ASSERT_NE(a, nullptr) << c.offset;
      EXPECT_EQ(a->frame().y(), c.headerAY) << c.offset;
    }
    EXPECT_EQ(table->headerViewForSection(1) != nullptr, c.headerBShown) << c.offset;
  }
}

TEST_F(TableTest, InsertsAndDeletesKeepEachRowWithItsCell) {
  source->sections = {{"a", "b", "c", "d"}};
  show();
  auto cellC = table->cellForRowAtIndexPath({0, 2});
  // Row 3 is selected so the test can watch its path move with the edits.
  table->selectRowAtIndexPath(IndexPath{0, 3}, false, TableViewScrollPosition::none);

  source->sections[0].erase(source->sections[0].begin() + 1);
  table->deleteRows({{0, 1}}, TableViewRowAnimation::fade);
  EXPECT_EQ(visibleTexts(*table), (Rows{"a", "c", "d"}));
  // cellC, which showed "c", is the same object after the delete: it moves up one row to y 44, and
  // the selection moves from 3 to 2.
  EXPECT_EQ(table->cellForRowAtIndexPath({0, 1}), cellC);
  EXPECT_EQ(cellC->frame().y(), 44);
  EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{0, 2}));

  source->sections[0].insert(source->sections[0].begin(), "new");
  source->sections[0].push_back("end");
  // The paths name positions after the insert, so new rows land at 0 and 4, cellC moves to row 2
  // and the selection to row 3.
  table->insertRows({{0, 4}, {0, 0}}, TableViewRowAnimation::left);
  EXPECT_EQ(visibleTexts(*table), (Rows{"new", "a", "c", "d", "end"}));
  EXPECT_EQ(table->cellForRowAtIndexPath({0, 2}), cellC);
  EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{0, 3}));
  EXPECT_EQ(table->contentSize().height, 5 * 44);

  // The deleted row's cell fades out and then goes back to the pool.
  tester.runFor(0.5);
  auto cells = std::count_if(table->subviews().begin(), table->subviews().end(), [](const auto& view) {
    return std::dynamic_pointer_cast<TableViewCell>(view) != nullptr;
  });
  // Once the fade ends, only the five visible rows' cells remain as subviews.
  EXPECT_EQ(cells, 5);
}

TEST_F(TableTest, CountsThatDisagreeWithTheDataSourceReloadEverything) {
  source->sections = {{"a", "b", "c"}};
  show();
  // Two rows removed from the data, one announced: the table takes the data source's word.
  source->sections[0] = {"c"};
  table->deleteRows({{0, 0}}, TableViewRowAnimation::automatic);
  // The table drops the announced count of 3 - 1 = 2 and uses the data source's count of 1.
  EXPECT_EQ(table->numberOfRowsInSection(0), 1);
  EXPECT_EQ(visibleTexts(*table), (Rows{"c"}));
  // A path outside the table likewise.
  table->deleteRows({{0, 7}}, TableViewRowAnimation::fade);
  EXPECT_EQ(visibleTexts(*table), (Rows{"c"}));
}

TEST_F(TableTest, ReloadsRowsAndSectionsWithNewContent) {
  source->sections = {{"a", "b"}, {"c"}};
  show();
  source->sections[0][1] = "B";
  source->rowHeight = [](const IndexPath& p) { return p == IndexPath{0, 1} ? 60.0 : 44.0; };
  table->reloadRows({{0, 1}}, TableViewRowAnimation::fade);
  EXPECT_EQ(visibleTexts(*table), (Rows{"a", "B", "c"}));
  // Row {0, 1} is now 60 high, so section 1's first row starts at 44 + 60 = 104.
  EXPECT_EQ(table->rectForRowAtIndexPath({1, 0}).y(), 104);

  source->sections[1] = {"x", "y"};
  // The reload also picks up section 1's new row count of 2.
  table->reloadSections({1}, TableViewRowAnimation::none);
  EXPECT_EQ(visibleTexts(*table), (Rows{"a", "B", "x", "y"}));
}

TEST_F(TableTest, ScrollsARowToTheRequestedPlace) {
  source->sections = {RowsSource::numbered("r", 100)};
  // A 440-point table over 4400 points of rows.
  show({0, 0, 375, 440});
  struct Case {
    IndexPath row;
    TableViewScrollPosition position;
    double offset;
  };
  // Row 50 spans 2200 to 2244: top puts 2200 at the top, bottom puts 2244 at the bottom, and
  // middle puts its centre 2222 at the table's middle, 220; row 99 is held at the last offset,
  // 3960, and row 0 at 0.
  const Case cases[] = {
      {{0, 50}, TableViewScrollPosition::top, 2200},
      {{0, 50}, TableViewScrollPosition::bottom, 2200 + 44 - 440},
      {{0, 50}, TableViewScrollPosition::middle, 2222 - 220},
      {{0, 99}, TableViewScrollPosition::top, 4400 - 440},  // no further than the end
      {{0, 0}, TableViewScrollPosition::bottom, 0},
  };
  for (const auto& c : cases) {
    table->scrollToRowAtIndexPath(c.row, c.position, false);
    EXPECT_EQ(table->contentOffset().y, c.offset) << c.row.row;
  }
  // none moves only as far as needed.
  table->setContentOffset({0, 1000});
  table->scrollToRowAtIndexPath({0, 30}, TableViewScrollPosition::none, false);
  // At offset 1000 the visible range is 1000 to 1440, which already contains row 30 (1320 to
  // 1364).
  EXPECT_EQ(table->contentOffset().y, 1000);
  table->scrollToRowAtIndexPath({0, 40}, TableViewScrollPosition::none, false);
  // Row 40 spans 1760 to 1804, so the table scrolls only until that bottom meets the view's
  // bottom: 1804 - 440.
  EXPECT_EQ(table->contentOffset().y, 41 * 44 - 440);
}

TEST_F(TableTest, AReloadWithFewerRowsLeavesNoTableScrolledPastItsRows) {
  source->sections = {RowsSource::numbered("r", 100)};
  show({0, 0, 375, 440});
  table->setContentOffset({0, 3000});
  tester.settle();

  source->sections = {RowsSource::numbered("s", 20)};
  table->reloadData();
  tester.settle();
  // 20 rows give 880 points, so the 3000 offset falls back to the last valid one, 880 - 440 = 440.
  EXPECT_EQ(table->contentOffset().y, 20 * 44 - 440);
  EXPECT_EQ(visibleTexts(*table).back(), "s19");

  source->sections = {{"t0", "t1"}};
  table->reloadData();
  tester.settle();
  // Two rows (88 points) fit within 440, so the offset returns to 0.
  EXPECT_EQ(table->contentOffset().y, 0);
  EXPECT_EQ(visibleTexts(*table), (Rows{"t0", "t1"}));
}

}  // namespace
}  // namespace kit
