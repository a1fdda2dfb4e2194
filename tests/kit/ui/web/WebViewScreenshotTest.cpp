#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "WebViewFixture.h"
#include "kit/gfx/Canvas.h"

namespace kit {
namespace {

const std::filesystem::path referenceFile = std::filesystem::path(WEB_TEST_FOLDER) / "notice_page.png";

// A school notice as the notice screen composes it: centred title and byline, a rule, then the
// notice's own HTML with a list, a table and an image far wider than the screen.
std::string noticePage() {
  return "<div style='font-size:17px;font-weight:bold; text-align:center;width:100%'>关于元旦放假的通知</div>"
         "<div style='font-size:13px; text-align:center;color:#aaa;width:100%;margin-top:5px'>"
         "发布者:王老师  时间:2026-12-13 09:30</div>"
         "<hr color='#eee' size='1' >"
         "<div style='font-size:15px;line-height:20px;color:#444 ;margin-top:5px;'>"
         "<p>各位家长：元旦假期即将到来，请家长们提前安排好孩子的假期生活，注意出行安全。</p>"
         "<ul><li>十二月三十一日下午三点放学</li><li>一月三日正常入园</li></ul>"
         "<table border='1'><tr><th>日期</th><th>安排</th></tr>"
         "<tr><td>12月31日</td><td>半天</td></tr><tr><td>1月1日</td><td>放假</td></tr></table>"
         "<p><img src=\"/p/banner.png\"></p></div>"
         "<style type=\"text/css\">body{padding:0px;margin:15px ;word-break:break-all;}</style>";
}

// Pixels whose colour differs by more than a little in some channel, as a share of all pixels:
// fonts may be hinted a little differently from one machine to the next.
double differingShare(Canvas& drawn, const Image& reference) {
  if (drawn.pixelWidth() != reference.pixelWidth() || drawn.pixelHeight() != reference.pixelHeight()) return 1;
  long differing = 0;
  for (int y = 0; y < drawn.pixelHeight(); ++y) {
    for (int x = 0; x < drawn.pixelWidth(); ++x) {
      const Color a = drawn.pixel(x, y);
      const Color b = reference.pixel(x, y);
      const double delta = std::max({std::abs(a.red - b.red), std::abs(a.green - b.green), std::abs(a.blue - b.blue)});
      if (delta > 40) ++differing;
    }
  }
  return static_cast<double>(differing) / (static_cast<double>(drawn.pixelWidth()) * drawn.pixelHeight());
}

using WebViewScreenshotTest = WebViewFixture;

TEST_F(WebViewScreenshotTest, DrawsANoticePageAsABrowserWould) {
  const Color banner = Color::rgb(40, 120, 220);
  serveImage("/p/banner.png", banner, {800, 200});
  server.start();
  webView->setMaxImageWidth(375 - 20);
  webView->loadHTMLString(noticePage(), server.url("/"));
  ASSERT_TRUE(waitForEnds(1));
  ASSERT_EQ(delegate->events.back(), "finish");
  ui.writeScreenshotNamed("web_notice_page");
  Canvas& canvas = ui.host().canvas();

  // The 800-pixel image is fitted to the screen less 20 points, 355, its height in proportion
  // (200 * 355 / 800): from the body's left margin into its right one, as the page's script did.
  double top = -1;
  double bottom = -1;
  for (double y = 0; y < 603; y += 0.5) {
    if (canvas.colorAt({100, y}) == banner) {
      if (top < 0) top = y;
      bottom = y + 0.5;
    }
  }
  ASSERT_GE(top, 0) << "the image is drawn";
  EXPECT_NEAR(bottom - top, 88.75, 1.0);
  EXPECT_NE(canvas.colorAt({14, top + 10}), banner);
  EXPECT_EQ(canvas.colorAt({15, top + 10}), banner);
  EXPECT_EQ(canvas.colorAt({15 + 355 - 1, top + 10}), banner);
  EXPECT_NE(canvas.colorAt({15 + 355 + 1, top + 10}), banner);

  if (std::getenv("POMARU_UPDATE_REFERENCES")) {
    ASSERT_TRUE(canvas.writePng(referenceFile.string()));
    GTEST_SKIP() << "reference written to " << referenceFile;
  }
  const auto reference = Image::fromFile(referenceFile.string());
  ASSERT_TRUE(reference) << "no reference at " << referenceFile;
  EXPECT_LT(differingShare(canvas, *reference), 0.01);
}

}  // namespace
}  // namespace kit
