/*
 * Drives the Pango layout behind a TextLayout. applyContent copies the owner's text, font,
 * attributes and paragraph settings into the layout after each invalidation; layOutFreely lays it
 * out at one width with no ellipsis or height limit and records where each line ends. place
 * derives a line count from the owner's line limit and the allowed height, then either ellipsizes
 * through truncate or returns to the free layout, and measurePlacement records what is shown.
 * freeWidth_ keeps the line ends while only the height changes, and placedWidth_ with placedLines_
 * lets a repeated request return the stored placement.
 */
#include "kit/gfx/TextLayoutEngine.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "kit/gfx/FontSystem.h"
#include "kit/gfx/LineBreaks.h"

namespace kit {

namespace {

// Rounds to the nearest unit: with PANGO_SCALE 1024, 1.5 points become 1536 units.
int toPangoUnits(double points) { return int(std::lround(points * PANGO_SCALE)); }
double toPoints(int units) { return double(units) / PANGO_SCALE; }

// Zero, negative, NaN and infinite extents all count as unbounded.
bool isBounded(double extent) { return extent > 0 && std::isfinite(extent); }

bool truncates(LineBreakMode mode) {
  return mode == LineBreakMode::truncateHead || mode == LineBreakMode::truncateMiddle ||
         mode == LineBreakMode::truncateTail;
}

PangoEllipsizeMode ellipsizeMode(LineBreakMode mode) {
  switch (mode) {
    case LineBreakMode::truncateHead: return PANGO_ELLIPSIZE_START;
    case LineBreakMode::truncateMiddle: return PANGO_ELLIPSIZE_MIDDLE;
    case LineBreakMode::truncateTail: return PANGO_ELLIPSIZE_END;
    default: return PANGO_ELLIPSIZE_NONE;
  }
}

// Justified and natural text fall to left here; justification is switched on separately.
PangoAlignment pangoAlignment(TextAlignment alignment) {
  switch (alignment) {
    case TextAlignment::center: return PANGO_ALIGN_CENTER;
    case TextAlignment::right: return PANGO_ALIGN_RIGHT;
    default: return PANGO_ALIGN_LEFT;
  }
}

// Pango colours are 16-bit; multiplying by 257 maps 255 to 65535 exactly and 128 to 32896.
guint16 channel(double value255) { return guint16(std::clamp(value255, 0.0, 255.0) * 257); }

void addRunAttributes(PangoAttrList* list, const TextRun& run, std::size_t textSize) {
  // Clamps the run to the text: a run at 10 of length 20 in 15 bytes covers 10 to 15, and one
  // starting past the end is empty and adds nothing.
  const std::size_t start = std::min(run.start, textSize);
  const std::size_t end = start + std::min(run.length, textSize - start);
  if (start == end) return;
  // Each attribute gets the run's byte range before the list takes it.
  auto add = [&](PangoAttribute* attribute) {
    attribute->start_index = guint(start);
    attribute->end_index = guint(end);
    pango_attr_list_insert(list, attribute);
  };
  if (run.color) {
    add(pango_attr_foreground_new(channel(run.color->red), channel(run.color->green), channel(run.color->blue)));
    add(pango_attr_foreground_alpha_new(guint16(std::clamp(run.color->alpha, 0.0, 1.0) * 65535)));
  }
  if (run.font) add(pango_attr_font_desc_new(FontSystem::current().description(*run.font)));
  if (run.underline) add(pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
  if (run.background) {
    const Color& c = *run.background;
    add(pango_attr_background_new(channel(c.red), channel(c.green), channel(c.blue)));
    add(pango_attr_background_alpha_new(guint16(std::clamp(c.alpha, 0.0, 1.0) * 65535)));
  }
  if (run.placeholder) {
    // The image sits on the baseline and reaches a fifth of its height below it, as emoji do.
    const int width = int(run.placeholder->width * PANGO_SCALE);
    const int height = int(run.placeholder->height * PANGO_SCALE);
    // For a 20-point image, y is -16 points, so 16 points stand above the baseline and 4 fall
    // below.
    PangoRectangle box{0, -height * 4 / 5, width, height};
    add(pango_attr_shape_new(&box, &box));
  }
}

// Pango cuts a word anywhere once it does not fit a line (and anywhere at all in char wrapping);
// keep those cuts to the places a line may start, as break-all text has them, so that "。" or
// "，" never begins a line.
void keepLineStartsOnly(PangoAttrList* list, std::string_view text) {
  const std::vector<std::size_t> lineStarts = lineBreakOffsets(text, WordBreak::breakAll);
  auto nextStart = lineStarts.begin();
  const char* end = text.data() + text.size();
  // Visits every character boundary after the first, with previous the character before it.
  for (const char *previous = text.data(), *at = g_utf8_next_char(previous); at < end;
       previous = at, at = g_utf8_next_char(at)) {
    const auto offset = std::size_t(at - text.data());
    while (nextStart != lineStarts.end() && *nextStart < offset) ++nextStart;
    // An allowed line start keeps its break.
    if (nextStart != lineStarts.end() && *nextStart == offset) continue;
    // A break is kept out of the inside of the range: here, between the two characters.
    PangoAttribute* keep = pango_attr_allow_breaks_new(FALSE);
    keep->start_index = guint(previous - text.data());
    // In "ab。" the boundary at 2 gives the range 1 to 5, covering "b" and the three-byte "。", so
    // no line breaks between them.
    keep->end_index = guint(g_utf8_next_char(at) - text.data());
    pango_attr_list_insert(list, keep);
  }
}

}  // namespace

// The layout is made from the font system's current context at construction.
TextLayout::Engine::Engine() : layout_(pango_layout_new(FontSystem::current().context())) {}

void TextLayout::Engine::applyContent(const TextLayout& owner) {
  PangoLayout* layout = layout_.get();
  const std::string& text = owner.text();
  // Pango expects valid UTF-8, so the bytes are checked before they are handed over.
  if (g_utf8_validate(text.data(), gssize(text.size()), nullptr)) {
    pango_layout_set_text(layout, text.data(), int(text.size()));
  } else {
    // Broken bytes show as replacement characters rather than failing the whole text.
    gchar* valid = g_utf8_make_valid(text.data(), gssize(text.size()));
    pango_layout_set_text(layout, valid, -1);
    g_free(valid);
  }

  pango_layout_set_font_description(layout, FontSystem::current().description(owner.font()));
  PangoAttrList* attributes = pango_attr_list_new();
  // A line broken inside a word or a number ends without a hyphen, as the platform's text does;
  // Chinese and digits have no hyphenation at all.
  pango_attr_list_insert(attributes, pango_attr_insert_hyphens_new(FALSE));
  // The allowed breaks are computed on the layout's own text, so their offsets match what Pango
  // holds even after invalid bytes were replaced.
  keepLineStartsOnly(attributes, pango_layout_get_text(layout));
  for (const TextRun& run : owner.runs()) addRunAttributes(attributes, run, text.size());
  // The layout takes its own reference to the list, so this one is released.
  pango_layout_set_attributes(layout, attributes);
  pango_attr_list_unref(attributes);

  pango_layout_set_alignment(layout, pangoAlignment(owner.alignment()));
  pango_layout_set_justify(layout, owner.alignment() == TextAlignment::justified);
  pango_layout_set_wrap(layout,
                        owner.lineBreakMode() == LineBreakMode::charWrap ? PANGO_WRAP_CHAR : PANGO_WRAP_WORD_CHAR);
  pango_layout_set_spacing(layout, toPangoUnits(owner.lineSpacing()));

  // Clears any ellipsis and height a truncation left; the INT_MIN widths match no real width (-1
  // or positive), so the next place lays out freely and measures again.
  pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_NONE);
  pango_layout_set_height(layout, -1);
  ellipsized_ = false;
  freeWidth_ = INT_MIN;
  placedWidth_ = INT_MIN;
}

void TextLayout::Engine::layOutFreely(int width) {
  PangoLayout* layout = layout_.get();
  // An ellipsis and height from truncate would drop lines, so they are removed before every line's
  // end is recorded.
  if (ellipsized_) {
    pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_NONE);
    pango_layout_set_height(layout, -1);
    ellipsized_ = false;
  }
  pango_layout_set_width(layout, width);
  lineBottoms_.clear();
  PangoLayoutIter* iter = pango_layout_get_iter(layout);
  // A Pango layout always has at least one line, so at least one bottom is recorded, even for
  // empty text.
  do {
    PangoRectangle logical;
    pango_layout_iter_get_line_extents(iter, nullptr, &logical);
    lineBottoms_.push_back(logical.y + logical.height);
  } while (pango_layout_iter_next_line(iter));
  pango_layout_iter_free(iter);
  freeWidth_ = width;
}

void TextLayout::Engine::truncate(const TextLayout& owner, int lines) {
  // Pango ends the text with the ellipsis on the last line that fits a height; halfway to the
  // next line's end keeps exactly `lines` lines.
  PangoLayout* layout = layout_.get();
  pango_layout_set_ellipsize(layout, ellipsizeMode(owner.lineBreakMode()));
  pango_layout_set_height(layout, (lineBottoms_[lines - 1] + lineBottoms_[lines]) / 2);
  ellipsized_ = true;
}

void TextLayout::Engine::measurePlacement(int lines) {
  placement_ = {};
  double width = 0;
  int bottom = 0;
  int shown = 0;
  PangoLayoutIter* iter = pango_layout_get_iter(layout_.get());
  // The iterator starts on the first line, so its baseline is read before advancing.
  placement_.firstBaseline = toPoints(pango_layout_iter_get_baseline(iter));
  do {
    PangoRectangle logical;
    pango_layout_iter_get_line_extents(iter, nullptr, &logical);
    width = std::max(width, toPoints(logical.width));
    bottom = logical.y + logical.height;
    ++shown;
  } while (shown < lines && pango_layout_iter_next_line(iter));
  pango_layout_iter_free(iter);
  placement_.lines = shown;
  // After truncate Pango holds only the shown lines, so cut stays false; without truncation the
  // extra lines remain and cut tells render to clip them.
  placement_.cut = pango_layout_get_line_count(layout_.get()) > shown;
  placement_.size = {width, toPoints(bottom)};
}

const TextLayout::Engine::Placement& TextLayout::Engine::place(const TextLayout& owner, double width,
                                                               double maxHeight) {
  if (contentDirty_) {
    applyContent(owner);
    contentDirty_ = false;
  }
  // -1 is Pango's width for no wrapping.
  const int pangoWidth = isBounded(width) ? toPangoUnits(width) : -1;
  // Only a width change lays out again; a new height reuses lineBottoms_ and only forces a new
  // placement.
  if (pangoWidth != freeWidth_) {
    layOutFreely(pangoWidth);
    placedWidth_ = INT_MIN;
  }

  const int available = int(lineBottoms_.size());
  int lines = available;
  if (owner.numberOfLines() > 0) lines = std::min(lines, owner.numberOfLines());
  if (isBounded(maxHeight)) {
    // One unit of slack, because upper_bound counts the bottoms no greater than the limit: with
    // bottoms 20, 40 and 60 and a height of 40 units, the limit is 41 and two lines fit.
    const int limit = toPangoUnits(maxHeight) + 1;
    const int fitting = int(std::upper_bound(lineBottoms_.begin(), lineBottoms_.end(), limit) - lineBottoms_.begin());
    lines = std::min(lines, std::max(1, fitting));  // a text always shows its first line
  }
  // The same width and line count give the same placement.
  if (pangoWidth == placedWidth_ && lines == placedLines_) return placement_;

  // Pango ellipsizes only with a set width, so unbounded text is never truncated; otherwise an
  // earlier truncation is undone so that every line shows again.
  if (truncates(owner.lineBreakMode()) && lines < available && pangoWidth >= 0) {
    truncate(owner, lines);
  } else if (ellipsized_) {
    layOutFreely(pangoWidth);
  }
  measurePlacement(lines);
  placedWidth_ = pangoWidth;
  placedLines_ = lines;
  return placement_;
}

const TextLayout::Engine::Placement& TextLayout::Engine::current(const TextLayout& owner) {
  // An INT_MIN placed width means nothing was placed since the last change; the unlimited
  // placement still applies the line limit.
  if (!contentDirty_ && placedWidth_ != INT_MIN) return placement_;
  return place(owner, 0, 0);
}

}  // namespace kit
