/*
 * Subclasses of two litehtml tags, hr and table cells, turn presentational attributes into style
 * properties before the engine's own attribute parsing runs. The factory at the end picks the
 * subclass by tag name, ignoring case. Two helpers turn attribute text into a pixel count or a CSS
 * length string.
 */
#include "kit/ui/web/AttributeStyledElements.h"

#include <litehtml/el_td.h>

#include <charconv>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace kit::web {
namespace {

// A whole number of pixels at the start of an attribute, as browsers read sizes ("1", "4px").
std::optional<int> pixelsOf(const char* value) {
  if (!value) return std::nullopt;
  std::string_view text(value);
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  int pixels = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), pixels);
  if (error != std::errc()) return std::nullopt;
  return pixels;
}

// A length attribute as browsers read it: "50%" a share of the containing block, "200" pixels.
std::optional<std::string> lengthOf(const char* value) {
  const auto pixels = pixelsOf(value);
  if (!pixels || *pixels < 0) return std::nullopt;
  const std::string_view text(value);
  // A '%' anywhere in the value makes it a percentage: "50%" stays "50%", "200" becomes "200px",
  // and negative numbers give nothing.
  const bool percent = text.find('%') != std::string_view::npos;
  return std::to_string(*pixels) + (percent ? "%" : "px");
}

// The attributes' styles go in before the page's style sheets, which still win over them.
class RuleElement final : public litehtml::html_tag {
 public:
  using html_tag::html_tag;

  void parse_attributes() override {
    if (const char* color = get_attr("color")) {
      // A colour sets both a solid border and the background, so the whole rule takes that colour.
      setStyle("border-style", "solid");
      setStyle("border-color", color);
      setStyle("background-color", color);
    }
    if (const auto size = pixelsOf(get_attr("size"))) {
      // With the default sheet's 1px border on each side, size 6 becomes height 4px, 6 in all.
      // Size 1 or less drops the bottom border, leaving only the top one as a hairline.
      if (*size <= 1) {
        setStyle("border-bottom-width", "0");
      } else {
        setStyle("height", std::to_string(*size - 2) + "px");
      }
    }
    if (const auto width = lengthOf(get_attr("width"))) setStyle("width", *width);
    html_tag::parse_attributes();
  }

 private:
  void setStyle(const char* name, const std::string& value) {
    // Added to the element's own style without a base address and not marked important.
    m_style.add_property(name, value.c_str(), nullptr, false, this);
  }
};

class CellElement final : public litehtml::el_td {
 public:
  using el_td::el_td;

  void parse_attributes() override {
    // cellpadding is read from the nearest table ancestor; a non-negative value becomes the
    // padding on every side of this cell.
    if (const auto padding = pixelsOf(tableAttribute("cellpadding")); padding && *padding >= 0) {
      const std::string value = std::to_string(*padding) + "px";
      m_style.add_property("padding", value.c_str(), nullptr, false, this);
    }
    el_td::parse_attributes();
  }

 private:
  const char* tableAttribute(const char* name) const {
    // The walk goes past the direct parent because rows and row groups sit between a cell and its
    // table.
    for (auto ancestor = parent(); ancestor; ancestor = ancestor->parent()) {
      const char* tag = ancestor->get_tagName();
      if (tag && litehtml::t_strcasecmp(tag, "table") == 0) return ancestor->get_attr(name);
    }
    return nullptr;
  }
};

bool isTag(const char* tag, const char* name) { return tag && litehtml::t_strcasecmp(tag, name) == 0; }

}  // namespace

std::shared_ptr<litehtml::element> makeAttributeStyledElement(const char* tag,
                                                              const std::shared_ptr<litehtml::document>& document) {
  if (isTag(tag, "hr")) return std::make_shared<RuleElement>(document);
  if (isTag(tag, "td") || isTag(tag, "th")) return std::make_shared<CellElement>(document);
  return nullptr;
}

}  // namespace kit::web
