#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "WebViewFixture.h"
#include "kit/gfx/Canvas.h"

namespace kit {
namespace {

// The smallest box, in points, around every pixel of exactly this colour on the screen.
std::optional<Rect> boxOf(Canvas& canvas, Color color) {
  int left = canvas.pixelWidth(), top = canvas.pixelHeight(), right = -1, bottom = -1;
  for (int y = 0; y < canvas.pixelHeight(); ++y) {
    for (int x = 0; x < canvas.pixelWidth(); ++x) {
      if (canvas.pixel(x, y) != color) continue;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return std::nullopt;
  const double scale = canvas.scale();
  return Rect{left / scale, top / scale, (right + 1 - left) / scale, (bottom + 1 - top) / scale};
}

bool isInk(const Color& c) { return c.red < 128 && c.green < 128 && c.blue < 128; }

class WebPageStylesTest : public WebViewFixture {
 protected:
  void show(const std::string& html) {
    webView->loadHTMLString(html, "");
    ASSERT_TRUE(waitForEnds(1));
  }
  Canvas& drawnScreen() { return ui.host().drawFrame(); }
};

// As a browser reads <hr color size>: size 1 is a hairline one point high, in that colour.
TEST_F(WebPageStylesTest, ARuleTakesItsColourAndSize) {
  show("<div style='height:20px'></div><hr color='#00ff00' size='1'><hr size='4' color='#ff0000'>");
  Canvas& screen = drawnScreen();
  const auto hairline = boxOf(screen, Color::rgb(0, 255, 0));
  ASSERT_TRUE(hairline) << "the rule is drawn in its own colour";
  EXPECT_DOUBLE_EQ(hairline->height(), 1);
  EXPECT_NEAR(hairline->width(), 375 - 2 * 8, 1) << "across the body";
  const auto thick = boxOf(screen, Color::rgb(255, 0, 0));
  ASSERT_TRUE(thick);
  EXPECT_DOUBLE_EQ(thick->height(), 4);
  EXPECT_FALSE(boxOf(screen, Color::rgb(0xc0, 0xc0, 0xc0))) << "no default grey rule";
}

// cellpadding pads every cell of its table on all four sides; a cell's own style still wins.
TEST_F(WebPageStylesTest, TableCellpaddingPadsEveryCellUnlessItsStyleSaysOtherwise) {
  const std::string cell = ">田</td></tr></table>";
  show("<table cellpadding='0' style='border-spacing:0'><tr><td style='background:#0000ff'" + cell +
       "<table cellpadding='10' style='border-spacing:0'><tr><td style='background:#ff0000'" + cell +
       "<table cellpadding='10' style='border-spacing:0'><tr><td style='background:#00ff00;padding:0'" + cell);
  Canvas& screen = drawnScreen();
  const auto bare = boxOf(screen, Color::rgb(0, 0, 255));
  const auto padded = boxOf(screen, Color::rgb(255, 0, 0));
  const auto styled = boxOf(screen, Color::rgb(0, 255, 0));
  ASSERT_TRUE(bare && padded && styled);
  EXPECT_NEAR(padded->width() - bare->width(), 20, 1);
  EXPECT_NEAR(padded->height() - bare->height(), 20, 1);
  EXPECT_NEAR(styled->width(), bare->width(), 1);
}

// Text under `word-break: break-all` (here from a style sheet after the text, as the notice pages
// put it) wraps a long number inside the margins; without it the number runs on, and the page
// scrolls sideways to show its end.
TEST_F(WebPageStylesTest, BreakAllWrapsLongRunsAndWhatStillOverflowsScrollsSideways) {
  const std::string digits(80, '7');
  show("<p>" + digits + "</p><style>body{margin:15px;word-break:break-all;}</style>");
  Canvas& screen = drawnScreen();
  EXPECT_DOUBLE_EQ(webView->scrollView().contentSize().width, 375);
  bool inkInMargin = false;
  for (double x = 361; x < 375; x += 0.5)
    for (double y = 0; y < 200; y += 0.5) inkInMargin = inkInMargin || isInk(screen.colorAt({x, y}));
  EXPECT_FALSE(inkInMargin) << "nothing drawn in the right margin";
  const auto inked = [&](double y) {
    for (double x = 15; x < 360; x += 0.5)
      if (isInk(screen.colorAt({x, y}))) return true;
    return false;
  };
  int inkedRows = 0;
  for (double y = 0; y < 200; y += 1) inkedRows += inked(y);
  EXPECT_GT(inkedRows, 3 * 10) << "the number takes several lines";

  delegate->events.clear();
  delegate->titles.clear();
  show("<p>" + digits + "</p><style>body{margin:15px;}</style>");
  const double wide = webView->scrollView().contentSize().width;
  EXPECT_GT(wide, 375 + 100);
  ui.dragAt({300, 100}, {50, 100});
  ui.settle();
  EXPECT_GT(webView->scrollView().contentOffset().x, 100) << "dragged sideways";
}

}  // namespace
}  // namespace kit
