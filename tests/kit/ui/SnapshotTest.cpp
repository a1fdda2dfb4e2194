#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "kit/gfx/Canvas.h"
#include "kit/gfx/Image.h"
#include "kit/testing/UiTester.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Snapshot.h"
#include "kit/ui/Transition.h"
#include "kit/ui/ViewRenderer.h"
#include "tests/kit/gfx/PixelProbe.h"

namespace kit {
namespace {

using test::kBlue;
using test::kGreen;
using test::kRed;
using test::near;

class SnapshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    screen = std::make_shared<View>(Rect{0, 0, 375, 667});
    tile = std::make_shared<View>(Rect{40, 60, 100, 50});
    tile->setBackgroundColor(kRed);
    auto corner = std::make_shared<View>(Rect{50, 0, 50, 50});
    corner->setBackgroundColor(kBlue);
    tile->addSubview(corner);
    screen->addSubview(tile);
    ui.show(screen);
  }

  // The colour the window shows at a point.
  Color shownAt(Point point) {
    // Settles pending work first, then draws at the clock's current time, so a running transition
    // is caught at its present stage.
    ui.settle();
    Canvas canvas(ui.window().bounds().size, 1);
    renderView(ui.window(), canvas, ui.clock().now());
    return canvas.colorAt(point);
  }

  UiTester ui;
  std::shared_ptr<View> screen;
  std::shared_ptr<View> tile;
};

TEST_F(SnapshotTest, ASnapshotViewLooksLikeTheViewWithItsSubviewsAndKeepsItsFrame) {
  auto snapshot = snapshotView(*tile);
  EXPECT_EQ(snapshot->frame(), tile->frame());
  ASSERT_TRUE(snapshot->image());
  EXPECT_EQ(snapshot->image()->size(), (Size{100, 50}));

  tile->setHidden(true);
  screen->addSubview(snapshot);
  // x 45 falls in the tile's red left half and x 135 in the blue right half, which shows only if
  // subviews were captured.
  EXPECT_TRUE(near(shownAt({45, 85}), kRed));
  EXPECT_TRUE(near(shownAt({135, 85}), kBlue));
}

// A shadow falls as a layer's does: from all the view shows, also when its own background is
// clear (a snapshot's picture, a clear view's subviews), and nowhere it shows nothing.
TEST_F(SnapshotTest, AShadowIsCastByAllTheViewShows) {
  screen->setBackgroundColor(Color::whiteColor());
  auto clearHolder = [] {
    // The holder has no background of its own; only its red subview shows.
    auto holder = std::make_shared<View>(Rect{40, 60, 100, 50});
    auto filling = std::make_shared<View>(Rect{0, 0, 100, 50});
    filling->setBackgroundColor(kRed);
    holder->addSubview(filling);
    return std::shared_ptr<View>(holder);
  };
  auto opaque = [] {
    auto view = std::make_shared<View>(Rect{40, 60, 100, 50});
    view->setBackgroundColor(kRed);
    return view;
  };
  const std::shared_ptr<View> snapshot = snapshotView(*tile);
  const std::vector<std::pair<const char*, std::function<std::shared_ptr<View>()>>> cases = {
      {"snapshot", [&] { return snapshot; }},
      {"clear view with a subview", clearHolder},
      {"view with a background", opaque},
  };
  tile->setHidden(true);
  for (const auto& [name, make] : cases) {
    SCOPED_TRACE(name);
    auto lifted = make();
    lifted->setShadowColor(Color::blackColor());
    lifted->setShadowOffset({5, 5});
    lifted->setShadowOpacity(0.5);
    screen->addSubview(lifted);
    // The views span x 40 to 140 and y 60 to 110, so a 5-point offset puts the shadow at 45 to 145
    // and 65 to 115. That makes (142, 112) shadow only, and black at 0.5 over white gives about
    // 128.
    const Color shadow = shownAt({142, 112});  // right of and below the view, inside the offset
    EXPECT_NEAR(shadow.red, 128, 8);
    EXPECT_NEAR(shadow.green, 128, 8);
    EXPECT_TRUE(near(shownAt({45, 85}), kRed)) << "the view itself shows over its shadow";
    EXPECT_TRUE(near(shownAt({148, 85}), Color::whiteColor())) << "past the offset";
    lifted->removeFromSuperview();
  }
}

TEST_F(SnapshotTest, CrossDissolveFadesToTheNewLookAndReportsWhetherItFinished) {
  std::optional<bool> finished;
  // The change runs inside the transition, and the completion gets true when the fade runs to its
  // end.
  transitionCrossDissolve(
      *tile, 1.0, [&] { tile->setBackgroundColor(kGreen); }, [&](bool f) { finished = f; });
  EXPECT_TRUE(near(shownAt({45, 85}), kRed)) << "the old look first";
  ui.runFor(0.5);
  Color midway = shownAt({45, 85});
  EXPECT_GT(midway.red, 60);
  EXPECT_GT(midway.green, 60);
  ui.runFor(0.6);
  EXPECT_EQ(finished, true);
  EXPECT_TRUE(near(shownAt({45, 85}), kGreen));
  // The corner square is the one subview left; the captured old look was added for the fade and
  // removed afterwards.
  EXPECT_EQ(tile->subviews().size(), 1u) << "the old look is gone";

  // A second transition cuts the first short.
  std::optional<bool> first;
  transitionCrossDissolve(
      *tile, 1.0, [&] { tile->setBackgroundColor(kRed); }, [&](bool f) { first = f; });
  ui.runFor(0.2);
  transitionCrossDissolve(*tile, 1.0, [&] { tile->setBackgroundColor(kBlue); });
  // Corner plus one old look: the second transition replaced the first's old look instead of
  // stacking another.
  EXPECT_EQ(tile->subviews().size(), 2u) << "only the latest old look";
  ui.runFor(1.1);
  // The cut-short transition's completion reports false.
  EXPECT_EQ(first, false);
}

}  // namespace
}  // namespace kit
