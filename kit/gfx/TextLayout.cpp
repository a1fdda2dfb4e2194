/*
 * Keeps a label's text settings and hands measuring, hit testing and drawing to an Engine that
 * owns the Pango layout and is made on first use. Setters compare the new value with the stored
 * one and mark the engine's content dirty only on a real change, so the next query rebuilds the
 * Pango attributes. Colour is the one setting that is not laid out, as it becomes the Cairo source
 * when drawn. Every query places the text at a width (and for drawing a height) through the
 * engine, which returns at once when asked the same again. Canvas reaches render() as a friend
 * through draw().
 */
#include "kit/gfx/TextLayout.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <utility>

#include "kit/gfx/Canvas.h"
#include "kit/gfx/TextLayoutEngine.h"

namespace kit {

TextLayout::TextLayout() = default;
TextLayout::TextLayout(std::string text, Font font) : text_(std::move(text)), font_(font) {}
TextLayout::~TextLayout() = default;

// Copies take the settings; each copy makes its own Pango layout when first used.
TextLayout::TextLayout(const TextLayout& other)
    : text_(other.text_),
      font_(other.font_),
      color_(other.color_),
      alignment_(other.alignment_),
      lineBreakMode_(other.lineBreakMode_),
      numberOfLines_(other.numberOfLines_),
      lineSpacing_(other.lineSpacing_),
      runs_(other.runs_) {}

// Copy-constructs a temporary and move-assigns it, so this object's engine is replaced by the
// temporary's empty one and a fresh Pango layout is made on next use, never shared with the
// source.
TextLayout& TextLayout::operator=(const TextLayout& other) {
  if (this != &other) *this = TextLayout(other);
  return *this;
}

TextLayout::TextLayout(TextLayout&& other) noexcept = default;
TextLayout& TextLayout::operator=(TextLayout&& other) noexcept = default;

// Without an engine nothing has been laid out yet, and a new engine starts dirty anyway.
void TextLayout::invalidate() {
  if (engine_) engine_->invalidate();
}

namespace {
// Reports whether the field changed, so that setting an equal value keeps the laid-out lines.
template <typename T>
bool assign(T& field, T value) {
  if (field == value) return false;
  field = std::move(value);
  return true;
}
}  // namespace

void TextLayout::setText(std::string text) {
  if (assign(text_, std::move(text))) invalidate();
}
void TextLayout::setFont(Font font) {
  if (assign(font_, font)) invalidate();
}
// The plain colour is the Cairo source at draw time, so it needs no new layout.
void TextLayout::setColor(Color color) { color_ = color; }
void TextLayout::setAlignment(TextAlignment alignment) {
  if (assign(alignment_, alignment)) invalidate();
}
void TextLayout::setLineBreakMode(LineBreakMode mode) {
  if (assign(lineBreakMode_, mode)) invalidate();
}
void TextLayout::setNumberOfLines(int lines) {
  // Negative counts become 0 (no limit), so setting -3 and then 0 is one change followed by none.
  if (assign(numberOfLines_, std::max(0, lines))) invalidate();
}
void TextLayout::setLineSpacing(double spacing) {
  if (assign(lineSpacing_, spacing)) invalidate();
}
void TextLayout::setRuns(std::vector<TextRun> runs) {
  // Runs are not compared, so every call lays the text out again.
  runs_ = std::move(runs);
  invalidate();
}

TextLayout::Engine& TextLayout::engine() const {
  // The engine is mutable, so const queries create it on the thread that first asks.
  if (!engine_) engine_ = std::make_unique<Engine>();
  return *engine_;
}

Size TextLayout::measure(Size maxSize) const {
  if (text_.empty()) return {};
  // Empty text returns before creating an engine.
  return engine().place(*this, maxSize.width, maxSize.height).size;
}

int TextLayout::lineCount(double width) const {
  if (text_.empty()) return 0;
  // A height of 0 is unbounded, so only the width and the line limit bound the count.
  return engine().place(*this, width, 0).lines;
}

double TextLayout::firstBaseline() const {
  if (text_.empty()) return font_.ascender();
  // Reuses the last placement; with nothing placed since the last change it places without limits.
  return engine().current(*this).firstBaseline;  // the same at every width for one font
}

void TextLayout::draw(Canvas& canvas, Rect rect) const { canvas.drawText(*this, rect); }

void TextLayout::render(cairo_t* context, Rect rect, double alpha) const {
  if (text_.empty() || alpha <= 0) return;
  Engine& e = engine();
  // Placing with the rect's height drops or truncates the lines that do not fit.
  const Engine::Placement& placement = e.place(*this, rect.width(), rect.height());

  // Coloured runs set their own Cairo source, so a faded text with runs fades as one group.
  const bool fadeAsGroup =
      alpha < 1 && std::any_of(runs_.begin(), runs_.end(), [](const TextRun& r) { return r.color; });
  cairo_save(context);
  if (placement.cut) {
    constexpr double wide = 1e6;
    // A cut layout still holds lines past the shown ones, so drawing is clipped to the shown
    // height; the clip reaches far to both sides so that centred or overhanging glyphs keep their
    // width.
    cairo_rectangle(context, rect.x() - wide, rect.y(), 2 * wide, placement.size.height);
    cairo_clip(context);
  }
  if (fadeAsGroup) cairo_push_group(context);
  // In a group the colour is drawn at full alpha and alpha is applied once to the whole; otherwise
  // it multiplies the colour's own alpha: 0.5 with alpha 0.4 gives 0.2.
  const double sourceAlpha = color_.alpha * (fadeAsGroup ? 1 : alpha);
  // The colour's channels are divided by 255 into Cairo's 0 to 1 range.
  cairo_set_source_rgba(context, color_.red / 255, color_.green / 255, color_.blue / 255, sourceAlpha);
  cairo_move_to(context, rect.x(), rect.y());
  pango_cairo_show_layout(context, e.layout());
  if (fadeAsGroup) {
    cairo_pop_group_to_source(context);
    cairo_paint_with_alpha(context, alpha);
  }
  cairo_restore(context);
}

Rect TextLayout::rectOfIndex(std::size_t index, double width) const {
  if (index >= text_.size()) return {};
  Engine& e = engine();
  // Places without a height limit, so the box comes from the same lines a measure at this width
  // lays out.
  e.place(*this, width, 0);
  PangoRectangle box;
  pango_layout_index_to_pos(e.layout(), int(index), &box);
  auto points = [](int units) { return double(units) / PANGO_SCALE; };
  Rect rect{points(box.x), points(box.y), points(box.width), points(box.height)};
  // Right-to-left characters report a negative width.
  if (rect.size.width < 0) rect = {rect.x() + rect.width(), rect.y(), -rect.width(), rect.height()};
  return rect;
}

std::optional<std::size_t> TextLayout::indexAtPoint(Point point, double width) const {
  if (text_.empty()) return std::nullopt;
  Engine& e = engine();
  const Engine::Placement& placement = e.place(*this, width, 0);
  // Rejects points beyond the shown lines, including lines the line limit hides though Pango still
  // holds them.
  if (point.y < 0 || point.y >= placement.size.height) return std::nullopt;
  int index = 0, trailing = 0;
  const bool inside =
      pango_layout_xy_to_index(e.layout(), int(point.x * PANGO_SCALE), int(point.y * PANGO_SCALE), &index, &trailing);
  // Pango answers false for points beside a line's text; the trailing flag is ignored, so the
  // result is the character's first byte.
  if (!inside) return std::nullopt;
  return std::size_t(index);
}

}  // namespace kit
