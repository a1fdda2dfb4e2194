#include <gtest/gtest.h>

#include <memory>

#include "kit/gfx/Image.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/Snapshot.h"
#include "kit/ui/View.h"
#include "schoolday/week/WeekDayCard.h"
#include "tests/core/CoreTest.h"

namespace {

using WeekRowsTest = core_test::CoreTest;

bool isOpaque(const kit::Color& c) { return c.alpha > 0.5; }

// The weekday is white on the ribbon's band: drawn off the band it would vanish into the white
// card, leaving a fragment. Nearly every pixel the turned name touches lies on the band.
TEST_F(WeekRowsTest, TheTurnedWeekdaySitsOnTheRibbonsBand) {
  for (const char* today : {"", "2026-12-16"}) {
    WeekDayCard day(std::make_shared<kit::View>());
    day.show("1797422400", 375, true, today, 100);
    const auto& ribbon = day.ribbon();
    ASSERT_EQ(ribbon->subviews().size(), 1u);
    const auto name = std::dynamic_pointer_cast<kit::Label>(ribbon->subviews().front());
    ASSERT_TRUE(name);

    const auto withName = kit::snapshotImage(*ribbon);
    name->setHidden(true);
    const auto band = kit::snapshotImage(*ribbon);
    int touched = 0;
    int onBand = 0;
    for (int y = 0; y < band->pixelHeight(); ++y) {
      for (int x = 0; x < band->pixelWidth(); ++x) {
        if (withName->pixel(x, y) == band->pixel(x, y)) continue;
        ++touched;
        onBand += isOpaque(band->pixel(x, y));
      }
    }
    ASSERT_GT(touched, 50) << today;
    EXPECT_GT(onBand, touched * 95 / 100) << today;
  }
}

}  // namespace
