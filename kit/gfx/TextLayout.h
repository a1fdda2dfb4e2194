#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/gfx/CairoHandles.h"
#include "kit/gfx/Color.h"
#include "kit/gfx/Font.h"
#include "kit/gfx/Geometry.h"

namespace kit {

class Canvas;

enum class TextAlignment { left, center, right, justified, natural };

// As the platform's labels: the wrap modes break lines; clip and the truncation modes wrap by
// words too and only decide what happens to the last line that fits.
enum class LineBreakMode { wordWrap, charWrap, clip, truncateHead, truncateTail, truncateMiddle };

// A styled range of the text, in UTF-8 byte offsets: what rich-text labels colour and link.
struct TextRun {
  std::size_t start = 0;
  std::size_t length = 0;
  std::optional<Color> color = std::nullopt;
  std::optional<Font> font = std::nullopt;
  bool underline = false;
  std::optional<Color> background = std::nullopt;
  // Space kept for an inline image (its glyphs draw nothing), its bottom a little under the baseline.
  std::optional<Size> placeholder = std::nullopt;
};

// A text with its font, colour, alignment, line breaking and line limit, measured and drawn
// through Pango. Keep one per label: it keeps its Pango layout and lays out again only when the
// text, the style or the width changes. A layout belongs to one thread at a time. The defaults
// are the platform label's: black, left-aligned, one line truncated at the tail.
class TextLayout {
 public:
  TextLayout();
  explicit TextLayout(std::string text, Font font = Font());
  ~TextLayout();
  TextLayout(const TextLayout& other);
  TextLayout& operator=(const TextLayout& other);
  TextLayout(TextLayout&& other) noexcept;
  TextLayout& operator=(TextLayout&& other) noexcept;

  void setText(std::string text);
  const std::string& text() const { return text_; }
  void setFont(Font font);
  const Font& font() const { return font_; }
  void setColor(Color color);
  const Color& color() const { return color_; }
  void setAlignment(TextAlignment alignment);
  TextAlignment alignment() const { return alignment_; }
  void setLineBreakMode(LineBreakMode mode);
  LineBreakMode lineBreakMode() const { return lineBreakMode_; }
  // 0 means as many lines as the text needs.
  void setNumberOfLines(int lines);
  int numberOfLines() const { return numberOfLines_; }
  // Extra space between lines, in points.
  void setLineSpacing(double spacing);
  double lineSpacing() const { return lineSpacing_; }
  void setRuns(std::vector<TextRun> runs);
  const std::vector<TextRun>& runs() const { return runs_; }

  // The size the text takes when laid out within maxSize (a width or height of 0 or less means
  // unbounded), honouring the line limit; the width is that of the widest line. Empty text
  // measures 0 x 0. Values are fractional: callers round up where the platform did.
  Size measure(Size maxSize) const;
  // Number of lines shown at this width (after the line limit).
  int lineCount(double width) const;
  // Distance from the top of the text to the first line's baseline (the font's ascender for
  // empty text).
  double firstBaseline() const;

  // Draws the text laid out at rect's width from rect's top, keeping only the lines that fit in
  // rect's height (the last one truncated as the line break mode says).
  void draw(Canvas& canvas, Rect rect) const;

  // The UTF-8 byte offset of the character under a point (relative to the text's top-left when
  // laid out at this width), or nothing when the point is outside every line.
  std::optional<std::size_t> indexAtPoint(Point point, double width) const;
  // The box of the character at a UTF-8 byte offset when laid out at this width (empty when the
  // offset is past the text).
  Rect rectOfIndex(std::size_t index, double width) const;

 private:
  friend class Canvas;
  // Draws into a Cairo context in points; alpha multiplies every colour of the text.
  void render(cairo_t* context, Rect rect, double alpha) const;

  class Engine;  // the Pango side, made lazily on the thread that first measures or draws
  Engine& engine() const;
  void invalidate();

  std::string text_;
  Font font_;
  Color color_ = Color::blackColor();
  TextAlignment alignment_ = TextAlignment::left;
  LineBreakMode lineBreakMode_ = LineBreakMode::truncateTail;
  int numberOfLines_ = 1;
  double lineSpacing_ = 0;
  std::vector<TextRun> runs_;
  mutable std::unique_ptr<Engine> engine_;
};

}  // namespace kit
