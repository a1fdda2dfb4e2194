/*
 * Tests font metrics and TextLayout: measuring, line counting, height and line limits, truncation,
 * drawing, alignment, coloured runs, hit testing and use from several threads. Most cases lay text
 * out at 17 points, where a Han character is one em wide, so a width in points maps to a character
 * count: 100 points hold five. Drawing tests render onto a Canvas, mostly cleared to white, and
 * find ink with the PixelProbe helpers. The `layout` helper builds a TextLayout from the system
 * font, a line limit and a break mode. `lineStarts` recovers where lines break by comparing the
 * boxes that rectOfIndex returns.
 */
#include "kit/gfx/TextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "kit/gfx/Canvas.h"
#include "tests/kit/gfx/PixelProbe.h"

namespace kit {
namespace {

using test::darkPixels;
using test::darkRows;

const std::string kTenHan = "一二三四五六七八九十";
const std::string kPangram = "The quick brown fox jumps over the lazy dog";

std::string repeat(const std::string& s, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += s;
  return out;
}

// Tests pass 0 lines where the text may take as many lines as it needs;
// HeightLimitKeepsWholeLinesButAlwaysOne shows 0 giving four lines for twenty Han characters.
TextLayout layout(std::string text, double size, int lines, LineBreakMode mode = LineBreakMode::wordWrap) {
  TextLayout t(std::move(text), Font::system(size));
  t.setNumberOfLines(lines);
  t.setLineBreakMode(mode);
  return t;
}

TEST(FontTest, MetricsAreConsistentAndScaleWithSize) {
  const Font font = Font::system(20);
  EXPECT_GT(font.ascender(), 0);
  EXPECT_LT(font.descender(), 0);
  EXPECT_NEAR(font.lineHeight(), font.ascender() - font.descender(), 1e-9);
  // Doubling the point size must double the line height, to within 0.01.
  EXPECT_NEAR(Font::system(40).lineHeight(), 2 * font.lineHeight(), 0.01);
  // A one-line text is exactly one line of its font high.
  EXPECT_NEAR(TextLayout("你好 Hello", font).measure({}).height, font.lineHeight(), 0.01);
  EXPECT_NEAR(TextLayout("你好 Hello", font).firstBaseline(), font.ascender(), 0.01);
}

TEST(FontTest, BoldTextIsWider) {
  const double regular = TextLayout(kPangram, Font::system(17)).measure({}).width;
  const double bold = TextLayout(kPangram, Font::bold(17)).measure({}).width;
  EXPECT_GT(bold, regular);
}

struct MeasureCase {
  const char* name;
  std::string text;
  double maxWidth;
  int numberOfLines;
  LineBreakMode mode;
  int expectedLines;
};

class MeasureTest : public testing::TestWithParam<MeasureCase> {};

// A height of 0 in the size passed to measure leaves the height unbounded. The measured height
// must be exactly expectedLines line heights, since no spacing is set. For example, HanWraps has
// 20 characters at five per 100 points, so 4 lines.
TEST_P(MeasureTest, LinesWidthAndHeight) {
  const MeasureCase& c = GetParam();
  const Font font = Font::system(17);
  TextLayout text = layout(c.text, 17, c.numberOfLines, c.mode);
  const Size size = text.measure({c.maxWidth, 0});
  EXPECT_EQ(text.lineCount(c.maxWidth), c.expectedLines);
  EXPECT_NEAR(size.height, c.expectedLines * font.lineHeight(), 0.05);
  EXPECT_GT(size.width, 0);
  EXPECT_LE(size.width, c.maxWidth + 0.01);
}

// Han characters are one em wide: 17 points each at 17 points, so 5 fit in 100 points.
INSTANTIATE_TEST_SUITE_P(
    Texts, MeasureTest,
    testing::Values(
        MeasureCase{"LatinOneLine", "Hello", 300, 0, LineBreakMode::wordWrap, 1},
        MeasureCase{"HanOneLine", "你好世界", 300, 0, LineBreakMode::wordWrap, 1},
        MeasureCase{"LatinWrapsByWord", kPangram, 100, 0, LineBreakMode::wordWrap, 4},
        MeasureCase{"HanWraps", repeat(kTenHan, 2), 100, 0, LineBreakMode::wordWrap, 4},
        MeasureCase{"HanCharWrap", repeat(kTenHan, 2), 100, 0, LineBreakMode::charWrap, 4},
        MeasureCase{"LineLimitTruncates", repeat(kTenHan, 2), 100, 2, LineBreakMode::truncateTail, 2},
        MeasureCase{"LineLimitClips", repeat(kTenHan, 2), 100, 2, LineBreakMode::charWrap, 2},
        MeasureCase{"OneLineTruncates", kPangram, 100, 1, LineBreakMode::truncateTail, 1},
        MeasureCase{"NewlinesCountAgainstTheLimit", "一\n二\n三\n四", 100, 3, LineBreakMode::truncateTail, 3},
        MeasureCase{"MixedTextWraps", "Hello 世界，你好 world " + kTenHan, 80, 0, LineBreakMode::wordWrap, 6}),
    [](const testing::TestParamInfo<MeasureCase>& info) { return info.param.name; });

TEST(TextLayoutTest, HanTextIsOneEmPerCharacter) {
  // A 50-point width holds two 17-point characters (34 points); a third would need 51.
  EXPECT_NEAR(layout("你好世界", 17, 0).measure({}).width, 4 * 17, 0.5);
  EXPECT_NEAR(layout("你好世界", 17, 0).measure({50, 0}).width, 2 * 17, 0.5);
}

TEST(TextLayoutTest, HeightGrowsWithLines) {
  const double lineHeight = Font::system(17).lineHeight();
  for (int characters : {5, 10, 15, 20, 25}) {
    TextLayout text = layout(repeat("字", characters), 17, 0);
    // Five characters fit in 100 points, so 15 characters make 3 lines.
    EXPECT_NEAR(text.measure({100, 0}).height, (characters / 5) * lineHeight, 0.05) << characters;
  }
}

// A height of 2.5 lines keeps 2 whole lines. A height of 0.5 lines still keeps one. A height of 0
// sets no limit, so all 4 lines of twenty characters are kept.
TEST(TextLayoutTest, HeightLimitKeepsWholeLinesButAlwaysOne) {
  const double lineHeight = Font::system(17).lineHeight();
  TextLayout text = layout(repeat(kTenHan, 2), 17, 0, LineBreakMode::truncateTail);
  EXPECT_NEAR(text.measure({100, 2.5 * lineHeight}).height, 2 * lineHeight, 0.05);
  EXPECT_NEAR(text.measure({100, 2 * lineHeight}).height, 2 * lineHeight, 0.05);
  EXPECT_NEAR(text.measure({100, 0.5 * lineHeight}).height, lineHeight, 0.05);
  EXPECT_NEAR(text.measure({100, 0}).height, 4 * lineHeight, 0.05);
}

TEST(TextLayoutTest, LineSpacingGoesBetweenLines) {
  TextLayout text = layout(repeat("字", 10), 17, 0);
  text.setLineSpacing(10);
  // Ten characters make two lines, so there is one gap of 10 points and none after the last line.
  EXPECT_NEAR(text.measure({100, 0}).height, 2 * Font::system(17).lineHeight() + 10, 0.05);
}

TEST(TextLayoutTest, EmptyTextMeasuresNothing) {
  TextLayout text("", Font::system(17));
  EXPECT_EQ(text.measure({100, 100}), Size{});
  EXPECT_EQ(text.lineCount(100), 0);
  Canvas canvas({50, 30}, 1);
  text.draw(canvas, {0, 0, 50, 30});
  EXPECT_EQ(darkPixels(canvas, {0, 0, 50, 30}), 0);
}

TEST(TextLayoutTest, ChangingTheTextMeasuresAgain) {
  TextLayout text = layout("字", 17, 0);
  // The count must follow every setter. Twelve characters at 17 points give 3 lines (5, 5, 2). At
  // 34 points only two characters fit in 100 points, so 6 lines. A limit of 2 then caps the count
  // at 2.
  EXPECT_EQ(text.lineCount(100), 1);
  text.setText(repeat("字", 12));
  EXPECT_EQ(text.lineCount(100), 3);
  text.setFont(Font::system(34));
  EXPECT_EQ(text.lineCount(100), 6);
  text.setNumberOfLines(2);
  EXPECT_EQ(text.lineCount(100), 2);
}

TEST(TextLayoutTest, InvalidUtf8IsMeasuredNotRejected) {
  // The bytes 0xff and 0xfe are not valid UTF-8, yet the text still lays out on one line and comes
  // out wider than its one 17-point Han character.
  TextLayout text("ab\xff\xfe你", Font::system(17));
  EXPECT_EQ(text.lineCount(0), 1);
  EXPECT_GT(text.measure({}).width, 17);
}

// The last shown line ends in an ellipsis where the clipped text shows the next character:
// the ellipsis inks only a thin band of rows, a Han character most of the line.
TEST(TextLayoutTest, TruncationEndsTheLastLineWithAnEllipsis) {
  struct Case {
    LineBreakMode mode;
    bool ellipsis;
  };
  for (const Case c : {Case{LineBreakMode::truncateTail, true}, Case{LineBreakMode::clip, false}}) {
    Canvas canvas({100, 30}, 2);
    canvas.clear(test::kWhite);
    TextLayout text = layout(kTenHan, 17, 1, c.mode);
    text.draw(canvas, {0, 0, 100, 30});
    // "一二三四" then either "…" or "五" in the fifth cell.
    const int rows = darkRows(canvas, {4 * 17 + 1, 0, 15, 30});
    if (c.ellipsis) {
      EXPECT_GT(rows, 0);
      EXPECT_LT(rows, 8);
    } else {
      EXPECT_GT(rows, 15);
    }
    // The fifth cell ends at 85; from 86 to 100 nothing is inked.
    EXPECT_EQ(darkPixels(canvas, {5 * 17 + 1, 0, 14, 30}), 0);  // nothing past the fifth cell
  }
}

TEST(TextLayoutTest, LinesBelowTheRectAreNotDrawn) {
  const double lineHeight = Font::system(17).lineHeight();
  Canvas canvas({100, 120}, 2);
  canvas.clear(test::kWhite);
  TextLayout text = layout(repeat(kTenHan, 2), 17, 0, LineBreakMode::charWrap);
  // The rect is 1.5 lines high, so only the first line is drawn; a line that would only partly fit
  // is left out.
  text.draw(canvas, {0, 0, 100, 1.5 * lineHeight});
  EXPECT_GT(darkPixels(canvas, {0, 0, 100, lineHeight}), 50);
  EXPECT_EQ(darkPixels(canvas, {0, lineHeight, 100, 120 - lineHeight}), 0);
}

TEST(TextLayoutTest, AlignmentPlacesTheLine) {
  struct Case {
    TextAlignment alignment;
    double inkCenter;
  };
  for (const Case c :
       {Case{TextAlignment::left, 10}, Case{TextAlignment::center, 50}, Case{TextAlignment::right, 90}}) {
    Canvas canvas({100, 30}, 2);
    canvas.clear(test::kWhite);
    TextLayout text("田", Font::system(20));
    text.setAlignment(c.alignment);
    text.draw(canvas, {0, 0, 100, 30});
    double sum = 0;
    int count = 0;
    // The mean x of dark pixels, divided by the scale, gives the ink centre in points. A 20-point
    // glyph in a 100-point rect should centre at 10, 50 or 90.
    for (int x = 0; x < canvas.pixelWidth(); ++x)
      for (int y = 0; y < canvas.pixelHeight(); ++y)
        if (test::isDark(canvas.pixel(x, y))) sum += x, ++count;
    ASSERT_GT(count, 0);
    EXPECT_NEAR(sum / count / canvas.scale(), c.inkCenter, 1.5) << int(c.alignment);
  }
}

TEST(TextLayoutTest, RunsColourTheirRange) {
  TextLayout text("田田", Font::system(20));
  text.setColor(Color::blackColor());
  // "田" takes three bytes in UTF-8, so start 3 and length 3 cover exactly the second character.
  text.setRuns({TextRun{.start = 3, .length = 3, .color = test::kRed}});  // the second character, in UTF-8 bytes
  Canvas canvas({40, 30}, 2);
  text.draw(canvas, {0, 0, 40, 30});
  auto count = [&](double x0, auto predicate) {
    int n = 0;
    // This scans a 20-point column (40 pixels at scale 2) starting at x0, across all 60 pixel rows
    // of the canvas.
    for (int x = int(x0 * 2); x < int((x0 + 20) * 2); ++x)
      for (int y = 0; y < 60; ++y) n += predicate(canvas.pixel(x, y));
    return n;
  };
  // The canvas is not cleared here, so red is only counted where the ink is nearly opaque.
  auto red = [](const Color& c) { return c.alpha > 0.9 && c.red > 200 && c.green < 50; };
  EXPECT_GT(count(20, red), 50);
  EXPECT_EQ(count(0, red), 0);
  EXPECT_GT(count(0, test::isDark), 50);
}

TEST(TextLayoutTest, IndexAtPointFindsTheCharacter) {
  TextLayout text("ab你好", Font::system(20));
  const double latinWidth = TextLayout("ab", Font::system(20)).measure({}).width;
  struct Case {
    Point point;
    std::optional<std::size_t> index;
  };
  // "ab" takes bytes 0 and 1, "你" starts at byte 2 and "好" at byte 5. Each is 20 points wide, so
  // latinWidth+5 falls in 你 and latinWidth+25 in 好. The point at latinWidth+60 is past the end of
  // the text, and y 40 lies below its only line.
  for (const Case c : {Case{{1, 10}, 0}, Case{{latinWidth + 5, 10}, 2}, Case{{latinWidth + 25, 10}, 5},
                       Case{{latinWidth + 60, 10}, std::nullopt}, Case{{5, 40}, std::nullopt}}) {
    EXPECT_EQ(text.indexAtPoint(c.point, 200), c.index) << c.point.x << "," << c.point.y;
  }
}

// Byte offsets of the characters that begin each line when laid out at `width`.
std::vector<std::size_t> lineStarts(const TextLayout& text, double width) {
  // Starting lineTop at -1 makes the first character always begin a line. After that, a line
  // begins wherever a character's box sits lower than the previous line's top.
  std::vector<std::size_t> starts;
  double lineTop = -1;
  for (std::size_t index = 0; index < text.text().size(); ++index) {
    // Bytes of the form 10xxxxxx are UTF-8 continuation bytes, so only the first byte of each
    // character is queried.
    if ((static_cast<unsigned char>(text.text()[index]) & 0xC0) == 0x80) continue;  // inside a character
    const Rect box = text.rectOfIndex(index, width);
    if (box.y() > lineTop) {
      starts.push_back(index);
      lineTop = box.y();
    }
  }
  return starts;
}

// A run too long for a line is cut where it reaches the edge; nothing is drawn after its last
// character (a hyphen would be, light, and counted in that character's box).
TEST(TextLayoutTest, LongRunsBreakWithoutAHyphen) {
  const auto inkedPixels = [](Canvas& canvas, Rect points) {
    int count = 0;
    // This samples every half point, which is one pixel at scale 2. Any red below 230 counts as
    // ink, so even a light hyphen would be counted.
    for (double y = points.minY(); y < points.maxY(); y += 0.5)
      for (double x = points.minX(); x < points.maxX(); x += 0.5) count += canvas.colorAt({x, y}).red < 230;
    return count;
  };
  const std::string runs[] = {repeat("1234567890", 4), repeat("abcdefghij", 4), repeat(kTenHan, 2)};
  for (const LineBreakMode mode : {LineBreakMode::wordWrap, LineBreakMode::charWrap}) {
    for (const std::string& run : runs) {
      TextLayout text = layout(run, 17, 0, mode);
      const std::vector<std::size_t> starts = lineStarts(text, 100);
      ASSERT_GE(starts.size(), 2u) << run;
      // The byte before the second line's start, stepped back over continuation bytes, is the
      // first byte of the first line's last character.
      std::size_t last = starts[1] - 1;
      while ((static_cast<unsigned char>(run[last]) & 0xC0) == 0x80) --last;
      const Rect box = text.rectOfIndex(last, 100);
      // The line ends at that character's left edge plus its own measured width. Any ink between
      // there and 100 points on that row would be something drawn after it.
      const double lineEnd =
          box.minX() + TextLayout(run.substr(last, starts[1] - last), Font::system(17)).measure({}).width;
      Canvas canvas({100, 80}, 2);
      canvas.clear(test::kWhite);
      text.draw(canvas, {0, 0, 100, 80});
      EXPECT_EQ(inkedPixels(canvas, {lineEnd + 0.5, box.minY(), 100 - lineEnd - 0.5, box.height()}), 0)
          << run << " mode " << int(mode);
    }
  }
}

// No line starts with closing punctuation: the character before it goes down with it.
TEST(TextLayoutTest, ClosingPunctuationNeverStartsALine) {
  // At 20 points, 100 points hold five characters, so "。" would be sixth and open the second line
  // unless "五" moved down with it. Both marks take three bytes in UTF-8, which is why three bytes
  // are compared below.
  const std::string text = "一二三四五。六七八九，十一二三四五";
  for (const LineBreakMode mode : {LineBreakMode::wordWrap, LineBreakMode::charWrap}) {
    TextLayout laid = layout(text, 20, 0, mode);
    for (const std::size_t start : lineStarts(laid, 100)) {
      const std::string head = text.substr(start, 3);
      EXPECT_NE(head, "。") << "mode " << int(mode);
      EXPECT_NE(head, "，") << "mode " << int(mode);
    }
  }
}

TEST(TextLayoutTest, ThreadsMeasureTheSame) {
  // The main thread computes the expected size. Each of four threads builds and measures its own
  // layout, and every result must match it exactly.
  const Size expected = layout(kPangram + kTenHan, 15, 0).measure({120, 0});
  std::vector<Size> measured(4);
  std::vector<std::thread> threads;
  for (auto& size : measured) {
    threads.emplace_back([&size] { size = layout(kPangram + kTenHan, 15, 0).measure({120, 0}); });
  }
  for (auto& thread : threads) thread.join();
  for (const Size& size : measured) EXPECT_EQ(size, expected);
}

}  // namespace
}  // namespace kit
