#include <gtest/gtest.h>

#include <map>

#include "TablesFixture.h"

namespace kit {
namespace {

// Counts how often each row's height is asked; rows listed in `tall` have theirs, others `normal`.
struct HeightLog {
  double normal = 44;
  std::map<IndexPath, double> tall;
  std::map<IndexPath, int> asked;

  std::function<double(const IndexPath&)> answer() {
    return [this](const IndexPath& p) {
      ++asked[p];
      auto found = tall.find(p);
      return found == tall.end() ? normal : found->second;
    };
  }
  int total() const {
    int sum = 0;
    for (const auto& [path, count] : asked) sum += count;
    return sum;
  }
};

TEST_F(TableTest, AsksEachRowHeightOnceUntilThatRowChanges) {
  HeightLog heights;
  source->sections = {RowsSource::numbered("r", 40)};
  source->rowHeight = heights.answer();
  show();
  for (double y : {300.0, 900.0, 0.0}) {
    table->setContentOffset({0, y});
    tester.settle();
  }
  EXPECT_EQ(heights.total(), 40);

  // A reloaded row is asked again, and only it; the rows below follow its new height.
  heights.asked.clear();
  heights.tall[{0, 3}] = 80;
  table->reloadRows({{0, 3}}, TableViewRowAnimation::none);
  tester.settle();
  EXPECT_EQ(heights.asked, (std::map<IndexPath, int>{{{0, 3}, 1}}));
  EXPECT_EQ(table->rectForRowAtIndexPath({0, 4}).y(), 3 * 44 + 80);

  // Inserted rows are asked; the rows they move keep their heights without being asked.
  heights.asked.clear();
  source->sections[0].insert(source->sections[0].begin(), "new");
  table->insertRows({{0, 0}}, TableViewRowAnimation::none);
  tester.settle();
  EXPECT_EQ(heights.asked, (std::map<IndexPath, int>{{{0, 0}, 1}}));
  EXPECT_EQ(table->rectForRowAtIndexPath({0, 4}).height(), 80);

  // A deleted row takes its height with it.
  source->sections[0].erase(source->sections[0].begin() + 4);
  table->deleteRows({{0, 4}}, TableViewRowAnimation::none);
  EXPECT_EQ(table->rectForRowAtIndexPath({0, 4}).height(), 44);
  EXPECT_EQ(heights.asked.size(), 1u);

  // A reload of everything asks everything again.
  heights.asked.clear();
  table->reloadData();
  tester.settle();
  EXPECT_EQ(heights.total(), 40);
}

TEST_F(TableTest, EstimatedHeightsAskOnlyTheRowsThatShow) {
  HeightLog heights;
  heights.normal = 60;
  source->sections = {RowsSource::numbered("r", 2000)};
  source->rowHeight = heights.answer();
  show();
  heights.asked.clear();
  table->setEstimatedRowHeight(44);
  tester.settle();

  // 667 points of 60-point rows: twelve rows show, the rest stand at the estimate.
  EXPECT_EQ(heights.total(), 12);
  EXPECT_EQ(visibleTexts(*table).size(), 12u);
  EXPECT_EQ(table->rectForRowAtIndexPath({0, 11}).y(), 11 * 60);
  EXPECT_EQ(table->contentSize().height, 12 * 60 + 1988 * 44);

  // Scrolling measures the rows that come into view, each once.
  table->setContentOffset({0, 10000});
  tester.settle();
  table->setContentOffset({0, 10010});
  tester.settle();
  for (const auto& [path, count] : heights.asked) EXPECT_EQ(count, 1) << path.row;
  EXPECT_LT(heights.total(), 40);
  for (const auto& cell : table->visibleCells()) EXPECT_EQ(cell->frame().height(), 60);

  // Asking where a far row lies measures that row.
  EXPECT_EQ(table->rectForRowAtIndexPath({0, 1999}).height(), 60);
  EXPECT_EQ(heights.asked[(IndexPath{0, 1999})], 1);
}

}  // namespace
}  // namespace kit
