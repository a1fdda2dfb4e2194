#pragma once

#include <pango/pango.h>

#include <map>
#include <memory>
#include <utility>

#include "kit/gfx/Font.h"
#include "kit/gfx/GObjectHandle.h"

namespace kit {

// The calling thread's Pango font map and context (language "zh-cn", unhinted metrics so text
// measures the same at every scale) and its font descriptions, cached per (size, weight).
// Pango objects are not thread-safe, so each thread has its own, as the platform's font system
// was one per process. The text family's faces read their files through streams, not maps
// (StreamFontConfig), shared by every thread's font map.
class FontSystem {
 public:
  struct Metrics {
    double ascender = 0;
    double descender = 0;  // negative
    double lineHeight = 0;
  };

  static FontSystem& current();

  PangoContext* context() const { return context_.get(); }
  const PangoFontDescription* description(const Font& font);
  const Metrics& metrics(const Font& font);

  FontSystem(const FontSystem&) = delete;
  FontSystem& operator=(const FontSystem&) = delete;
  ~FontSystem();

 private:
  FontSystem();

  struct DescriptionRelease {
    void operator()(PangoFontDescription* d) const { pango_font_description_free(d); }
  };
  struct Entry {
    std::unique_ptr<PangoFontDescription, DescriptionRelease> description;
    std::unique_ptr<Metrics> metrics;  // measured on first use
  };
  Entry& entry(const Font& font);

  GObjectHandle<PangoFontMap> fontMap_;
  GObjectHandle<PangoContext> context_;
  std::map<std::pair<double, bool>, Entry> entries_;
};

}  // namespace kit
