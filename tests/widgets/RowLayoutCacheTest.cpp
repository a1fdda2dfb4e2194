/*
 * Checks RowLayoutCache, which keeps one computed layout per row id. It recomputes only when the
 * revision or the width changes and drops the least recently used row beyond its capacity. It also
 * checks that RowRevision gives different values when the pieces a layout reads differ, even where
 * their joined text is the same. Finally it checks that wrappedTextHeight matches the height a
 * wrapping label fits to. The cache fixture's compute function returns the asked width and counts
 * each call, so a cache hit shows as an unchanged count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/gfx/Font.h"
#include "kit/ui/Label.h"
#include "widgets/RowLayoutCache.h"
#include "widgets/RowRevision.h"
#include "widgets/WrappedText.h"

namespace {

// A cache of the width each layout was computed for, counting the computations.
class RowLayoutCacheTest : public ::testing::Test {
 protected:
  // The returned value is the width the layout was computed for, and computed_ counts the real
  // computations.
  double ask(const std::string& id, std::size_t revision, double width) {
    return cache_.layout(id, revision, width, [&] {
      ++computed_;
      return width;
    });
  }

  // The capacity of two rows lets a third distinct id evict one.
  RowLayoutCache<double> cache_{2};
  int computed_ = 0;
};

TEST_F(RowLayoutCacheTest, ComputesAgainOnlyWhenTheRevisionOrTheWidthChanged) {
  struct Case {
    const char* what;
    std::size_t revision;
    double width;
    int computedAfter;
  };
  // Only the latest width per row is kept. Returning to 375 after 320 therefore computes again,
  // bringing the count to 4.
  const std::vector<Case> cases{
      {"first ask", 1, 375, 1},  {"same record and width", 1, 375, 1}, {"record changed", 2, 375, 2},
      {"same again", 2, 375, 2}, {"width changed", 2, 320, 3},         {"back to the old width", 2, 375, 4},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ask("a", c.revision, c.width), c.width) << c.what;
    EXPECT_EQ(computed_, c.computedAfter) << c.what;
  }
  EXPECT_EQ(cache_.size(), 1u) << "a changed row replaces its entry";
}

TEST_F(RowLayoutCacheTest, DropsTheLeastRecentlyUsedRowBeyondItsCapacity) {
  ask("a", 1, 375);
  ask("b", 1, 375);
  // A hit also marks "a" as most recently used.
  ask("a", 1, 375);  // b is now the oldest
  // A third row over capacity 2 evicts the oldest, "b". Hits did not compute, so the count is 3.
  ask("c", 1, 375);
  EXPECT_EQ(cache_.size(), 2u);
  EXPECT_EQ(computed_, 3);
  ask("a", 1, 375);
  EXPECT_EQ(computed_, 3) << "a was used last and stays";
  ask("b", 1, 375);
  EXPECT_EQ(computed_, 4) << "b went first";
}

TEST_F(RowLayoutCacheTest, ClearForgetsEveryRow) {
  ask("a", 1, 375);
  cache_.clear();
  ask("a", 1, 375);
  EXPECT_EQ(computed_, 2);
}

TEST(RowRevisionTest, TellsApartWhatALayoutReads) {
  const auto of = [](std::string_view first, std::string_view second) {
    return RowRevision().add(first).add(second).value();
  };
  EXPECT_EQ(of("title", "x"), of("title", "x"));
  EXPECT_NE(of("title", "x"), of("title", "y"));
  // Both join to "ab", so add must keep the boundary between pieces.
  EXPECT_NE(of("ab", ""), of("a", "b"));
  // Structured values are accepted as well, and differing content gives differing values.
  EXPECT_NE(RowRevision().add(kit::Value{{"content", "a"}}).value(),
            RowRevision().add(kit::Value{{"content", "b"}}).value());
}

// A layout measured without views must give the height the label it stands for fits to, or the
// rows drawn from it would cut or pad their texts.
TEST(WrappedTextTest, MeasuresAsAWrappingLabelFits) {
  struct Case {
    std::string text;
    double fontSize;
    double width;
  };
  const std::vector<Case> cases{
      {"", 15, 295},
      {"一行", 15, 295},
      {"请假说明：孩子发烧了，需要在家休息两天，周四回园。谢谢老师的照顾！", 13, 120},
      {"A long English sentence that wraps over a few lines at a narrow width.", 15, 100},
      {"第一行\n第二行\n\n第四行", 13, 325},
  };
  for (const auto& c : cases) {
    // A label of the case's width, set with 0 lines, is the reference measurement.
    kit::Label label(kit::Rect{0, 0, c.width, 0});
    label.setFont(kit::Font::system(c.fontSize));
    label.setNumberOfLines(0);
    label.setText(c.text);
    EXPECT_EQ(wrappedTextHeight(c.text, kit::Font::system(c.fontSize), c.width),
              label.sizeThatFits({c.width, 0}).height)
        << c.text;
  }
}

}  // namespace
