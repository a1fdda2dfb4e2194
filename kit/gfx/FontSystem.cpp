#include "kit/gfx/FontSystem.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <memory>

#include "kit/gfx/FontFaces.h"
#include "kit/gfx/StreamFontConfig.h"

namespace kit {

namespace {
constexpr const char* kFamily = "Noto Sans CJK SC";
constexpr const char* kLanguage = "zh-cn";

// One for the process: Cairo keeps its faces by the FreeType face's address beyond any font map,
// so the stream faces outlive every thread's font system. It is also fontconfig's default setup:
// Pango has fontconfig read a default once, on a thread of its own, before it lays out any text,
// whatever setup its maps are given, and a default already there spares reading the system's
// whole setup a second time.
FcConfig* streamFontConfig() {
  static const std::unique_ptr<StreamFontConfig> fonts = [] {
    std::unique_ptr<StreamFontConfig> made = StreamFontConfig::create(kFamily, kLanguage);
    if (made) FcConfigSetCurrent(made->config());
    return made;
  }();
  return fonts ? fonts->config() : nullptr;
}

PangoFontMap* newFontMap() {
  // The setup first, so that it is the default before Pango's first map asks for one.
  FcConfig* config = streamFontConfig();
  PangoFontMap* map = pango_cairo_font_map_new();
  if (config) pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map), config);
  return map;
}
}  // namespace

void prepareFontFaces() { streamFontConfig(); }

FontSystem& FontSystem::current() {
  thread_local FontSystem system;
  return system;
}

FontSystem::FontSystem() : fontMap_(newFontMap()), context_(pango_font_map_create_context(fontMap_.get())) {
  pango_context_set_language(context_.get(), pango_language_from_string(kLanguage));
  // Unhinted outlines and unrounded positions: a text is as wide at scale 2 as twice at scale 1.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  pango_cairo_context_set_font_options(context_.get(), options);
  cairo_font_options_destroy(options);
  pango_context_set_round_glyph_positions(context_.get(), FALSE);
}

FontSystem::~FontSystem() = default;

FontSystem::Entry& FontSystem::entry(const Font& font) {
  auto [it, inserted] = entries_.try_emplace({font.pointSize(), font.isBold()});
  if (inserted) {
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family_static(description, kFamily);
    pango_font_description_set_weight(description, font.isBold() ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // One point is one pixel at scale 1.
    pango_font_description_set_absolute_size(description, std::max(0.0, font.pointSize()) * PANGO_SCALE);
    it->second.description.reset(description);
  }
  return it->second;
}

const PangoFontDescription* FontSystem::description(const Font& font) { return entry(font).description.get(); }

const FontSystem::Metrics& FontSystem::metrics(const Font& font) {
  Entry& e = entry(font);
  if (!e.metrics) {
    PangoFontMetrics* m =
        pango_context_get_metrics(context_.get(), e.description.get(), pango_context_get_language(context_.get()));
    const double ascent = double(pango_font_metrics_get_ascent(m)) / PANGO_SCALE;
    const double descent = double(pango_font_metrics_get_descent(m)) / PANGO_SCALE;
    pango_font_metrics_unref(m);
    e.metrics = std::make_unique<Metrics>(Metrics{ascent, -descent, ascent + descent});
  }
  return *e.metrics;
}

}  // namespace kit
