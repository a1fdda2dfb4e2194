#include <cctype>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "kit/gfx/Image.h"
#include "kit/ui/web/Page.h"

namespace kit::web {
namespace {

// A small page laid out on a 375-point screen, and the border box a browser gives one of its
// elements there (fractions of a point allowed for).
struct LayoutCase {
  const char* name;
  std::string html;
  const char* selector;
  std::size_t index;
  Rect box;
};

void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }

constexpr double kScreenWidth = 375;
// What the web viewer fits images to: the screen less 20 points.
constexpr int kMaxImageWidth = 355;

const LayoutCase kCases[] = {
    // Fitted as the page's own script did: the image's width is set, whatever margins the body has.
    {"a wide image fits the screen less 20 points, past the body's margin",
     "<style>body{margin:15px}</style><img src='wide.png'>",
     "img",
     0,
     {15, 15, 355, 89}},
    {"a rule of half the width is centred", "<hr width='50%'>", "hr", 0, {96.75, 8, 181.5, 2}},
    {"a rule of a width in pixels", "<hr width='100'>", "hr", 0, {136.5, 8, 102, 2}},
    // 359 points of body less 4 spacings of 2 share among three columns that ask alike.
    {"a full-width table shares its room equally: first column",
     "<table width='100%'><tr><td>甲</td><td>乙</td><td>丙</td></tr></table>",
     "td",
     0,
     {10, 10, 117, 25}},
    {"a full-width table shares its room equally: last column",
     "<table width='100%'><tr><td>甲</td><td>乙</td><td>丙</td></tr></table>",
     "td",
     2,
     {248, 10, 117, 25}},
    // Columns asking 18 and 50 points share 353 in that proportion.
    {"a full-width table shares its room in proportion to what columns ask",
     "<table width='100%'><tr><td>甲</td><td>甲乙丙</td></tr></table>",
     "td",
     1,
     {105.44, 10, 259.56, 25}},
};

class PageLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(PageLayoutTest, LaysOutAsABrowserDoes) {
  const LayoutCase& c = GetParam();
  const auto page = Page::parse(c.html, "", {kScreenWidth, 603}, kMaxImageWidth);
  for (const auto& address : page->requestedImages())
    page->setImage(address, Image::filled(Color::redColor(), {800, 200}));
  page->layout(kScreenWidth, true);
  const auto boxes = page->boxesOf(c.selector);
  ASSERT_GT(boxes.size(), c.index);
  const Rect& box = boxes[c.index];
  EXPECT_NEAR(box.minX(), c.box.minX(), 1);
  EXPECT_NEAR(box.minY(), c.box.minY(), 1);
  EXPECT_NEAR(box.width(), c.box.width(), 1);
  EXPECT_NEAR(box.height(), c.box.height(), 1);
}

INSTANTIATE_TEST_SUITE_P(Pages, PageLayoutTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) {
                           std::string name;
                           for (const char ch : std::string(info.param.name)) {
                             if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                           }
                           return name;
                         });

}  // namespace
}  // namespace kit::web
