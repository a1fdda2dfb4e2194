/*
 * Implements the litehtml container callbacks. Fonts are made, measured and drawn through
 * PageFonts by handle, and drawing goes to the Canvas whose address the engine passes back as hdc.
 * Images come from a map filled by setImage, keyed by addresses resolved against the base address.
 * load_image only records what the page asks for, so an image takes room only if it was stored
 * before layout. The viewport set by setViewport answers both the client rect and the media query
 * features, while clipping, link clicks, cursors and outside style sheets are ignored.
 */
#include "kit/ui/web/DocumentContainer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>

#include "kit/gfx/Canvas.h"
#include "kit/gfx/Image.h"
#include "kit/ui/web/AttributeStyledElements.h"
#include "kit/ui/web/TableElement.h"
#include "kit/ui/web/TextBreaks.h"
#include "kit/ui/web/WebAddress.h"

namespace kit::web {
namespace {

constexpr int kDefaultFontSize = 16;
constexpr int kBoldWeight = 600;

// Reverses handleOf: the engine's drawing handle is read as a Canvas address.
Canvas& canvasOf(litehtml::uint_ptr hdc) { return *reinterpret_cast<Canvas*>(hdc); }

Color colorOf(const litehtml::web_color& color) {
  // The engine's 0–255 alpha becomes 0–1: 255 is fully opaque and 128 about half.
  return Color::rgb(color.red, color.green, color.blue, color.alpha / 255.0);
}

Rect rectOf(const litehtml::position& pos) {
  return {double(pos.x), double(pos.y), double(pos.width), double(pos.height)};
}

bool isDrawn(const litehtml::border& side) {
  // A side is drawn only with a positive width and a style other than none or hidden.
  return side.width > 0 && side.style != litehtml::border_style_none && side.style != litehtml::border_style_hidden;
}

}  // namespace

DocumentContainer::DocumentContainer(std::string baseAddress) : baseAddress_(std::move(baseAddress)) {}

void DocumentContainer::setImage(const std::string& address, std::shared_ptr<Image> image) {
  images_[address] = std::move(image);
}

std::string DocumentContainer::addressOf(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl) const {
  // A null or empty per-element base falls back to the document's base address.
  const std::string base = baseurl && *baseurl ? std::string(baseurl) : baseAddress_;
  return resolveAddress(base, src ? src : "");
}

const Image* DocumentContainer::imageAt(const std::string& address) const {
  auto found = images_.find(address);
  return found == images_.end() ? nullptr : found->second.get();
}

litehtml::uint_ptr DocumentContainer::create_font(const litehtml::tchar_t* /*faceName*/, int size, int weight,
                                                  litehtml::font_style /*italic*/, unsigned int decoration,
                                                  litehtml::font_metrics* fm) {
  PageFontMetrics metrics;
  // Weights of 600 and up count as bold, so 700 is bold and 500 is not; the face name and italic
  // are not passed on.
  const auto handle =
      fonts_.add(size, weight >= kBoldWeight, decoration & litehtml::font_decoration_underline, metrics);
  if (fm) {
    fm->height = metrics.height;
    fm->ascent = metrics.ascent;
    fm->descent = metrics.descent;
    fm->x_height = metrics.xHeight;
    fm->draw_spaces = false;
  }
  return handle;
}

void DocumentContainer::delete_font(litehtml::uint_ptr hFont) { fonts_.remove(hFont); }

int DocumentContainer::text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont) {
  return fonts_.widthOf(text ? text : "", hFont);
}

void DocumentContainer::draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr hFont,
                                  litehtml::web_color color, const litehtml::position& pos) {
  fonts_.draw(canvasOf(hdc), text ? text : "", hFont, colorOf(color), {double(pos.x), double(pos.y)});
}

// 12pt becomes 12 × 96 / 72 = 16px, rounded to the nearest pixel.
int DocumentContainer::pt_to_px(int pt) const { return static_cast<int>(std::lround(pt * 96.0 / 72.0)); }

int DocumentContainer::get_default_font_size() const { return kDefaultFontSize; }

const litehtml::tchar_t* DocumentContainer::get_default_font_name() const { return "sans-serif"; }

void DocumentContainer::draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) {
  Canvas& canvas = canvasOf(hdc);
  const Rect box = rectOf(marker.pos);
  const Color color = colorOf(marker.color);
  switch (marker.marker_type) {
    case litehtml::list_style_type_circle: canvas.strokeEllipse(box, color); break;
    case litehtml::list_style_type_square: canvas.fillRect(box, color); break;
    case litehtml::list_style_type_none: break;
    default:  // numbered markers are drawn by the engine as text; the rest show as a disc
      canvas.fillEllipse(box, color);
      break;
  }
}

void DocumentContainer::load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl,
                                   bool /*redraw_on_ready*/) {
  const std::string address = addressOf(src, baseurl);
  // An address that resolves to empty is not recorded.
  if (address.empty()) return;
  // The linear search keeps each address once, in the order first asked.
  if (std::find(requestedImages_.begin(), requestedImages_.end(), address) == requestedImages_.end()) {
    requestedImages_.push_back(address);
  }
}

void DocumentContainer::get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl,
                                       litehtml::size& sz) {
  const Image* image = imageAt(addressOf(src, baseurl));
  if (!image) {
    // Images not yet stored report 0×0 and take no room.
    sz.width = sz.height = 0;
    return;
  }
  // Web images are one pixel a CSS pixel, whatever the screen's scale.
  double width = image->pixelWidth();
  double height = image->pixelHeight();
  // Example: a 1200×900 image with a maximum width of 600 becomes 600×450.
  if (maxImageWidth_ > 0 && width > maxImageWidth_) {
    height = height * maxImageWidth_ / width;
    width = maxImageWidth_;
  }
  sz.width = static_cast<int>(std::lround(width));
  sz.height = static_cast<int>(std::lround(height));
}

void DocumentContainer::draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) {
  Canvas& canvas = canvasOf(hdc);
  const Rect clip = rectOf(bg.clip_box);
  if (bg.color.alpha > 0) {
    // Only the top-left radius is read, and it rounds all four corners.
    const double radius = bg.border_radius.top_left_x;
    if (radius > 0) {
      canvas.fillRoundedRect(clip, radius, colorOf(bg.color));
    } else {
      canvas.fillRect(clip, colorOf(bg.color));
    }
  }
  if (bg.image.empty()) return;
  const Image* image = imageAt(addressOf(bg.image.c_str(), bg.baseurl.c_str()));
  if (!image || bg.image_size.width <= 0 || bg.image_size.height <= 0) return;
  // save and restore keep the clip to this image alone, so later drawing is not cut.
  canvas.save();
  canvas.clipToRect(clip);
  // The image is drawn once at the engine's position and size; repeat settings are not read here.
  canvas.drawImage(*image, {double(bg.position_x), double(bg.position_y), double(bg.image_size.width),
                            double(bg.image_size.height)});
  canvas.restore();
}

void DocumentContainer::draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders,
                                     const litehtml::position& draw_pos, bool /*root*/) {
  Canvas& canvas = canvasOf(hdc);
  const Rect box = rectOf(draw_pos);
  // Each side is a filled rectangle along its edge, so every visible style draws as solid, corners
  // are square and sides overlap where they meet.
  if (isDrawn(borders.top))
    canvas.fillRect({box.minX(), box.minY(), box.width(), double(borders.top.width)}, colorOf(borders.top.color));
  if (isDrawn(borders.bottom)) {
    canvas.fillRect({box.minX(), box.maxY() - borders.bottom.width, box.width(), double(borders.bottom.width)},
                    colorOf(borders.bottom.color));
  }
  if (isDrawn(borders.left)) {
    canvas.fillRect({box.minX(), box.minY(), double(borders.left.width), box.height()}, colorOf(borders.left.color));
  }
  if (isDrawn(borders.right)) {
    canvas.fillRect({box.maxX() - borders.right.width, box.minY(), double(borders.right.width), box.height()},
                    colorOf(borders.right.color));
  }
}

void DocumentContainer::set_caption(const litehtml::tchar_t* caption) { title_ = caption ? caption : ""; }

void DocumentContainer::set_base_url(const litehtml::tchar_t* base_url) {
  // A new base address is itself resolved against the current one, so a relative base works.
  if (base_url && *base_url) baseAddress_ = resolveAddress(baseAddress_, base_url);
}

void DocumentContainer::link(const std::shared_ptr<litehtml::document>& /*doc*/, const litehtml::element::ptr& /*el*/) {
}

void DocumentContainer::on_anchor_click(const litehtml::tchar_t* /*url*/, const litehtml::element::ptr& /*el*/) {}

void DocumentContainer::set_cursor(const litehtml::tchar_t* /*cursor*/) {}

void DocumentContainer::transform_text(litehtml::tstring& text, litehtml::text_transform tt) {
  // Only Latin letters change case; CJK text has none.
  if (tt == litehtml::text_transform_uppercase) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  } else if (tt == litehtml::text_transform_lowercase) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  } else if (tt == litehtml::text_transform_capitalize && !text.empty()) {
    // capitalize raises only the first character of the text passed in, not each word.
    text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  }
}

// Outside style sheets are not fetched: the pages shown carry their styles inline.
void DocumentContainer::import_css(litehtml::tstring& /*text*/, const litehtml::tstring& /*url*/,
                                   litehtml::tstring& /*baseurl*/) {}

void DocumentContainer::set_clip(const litehtml::position& /*pos*/, const litehtml::border_radiuses& /*bdr_radius*/,
                                 bool /*valid_x*/, bool /*valid_y*/) {}

void DocumentContainer::del_clip() {}

void DocumentContainer::get_client_rect(litehtml::position& client) const {
  client.x = 0;
  client.y = 0;
  // The viewport's size is truncated to whole pixels.
  client.width = static_cast<int>(viewport_.width);
  client.height = static_cast<int>(viewport_.height);
}

std::shared_ptr<litehtml::element> DocumentContainer::create_element(const litehtml::tchar_t* tag_name,
                                                                     const litehtml::string_map& /*attributes*/,
                                                                     const std::shared_ptr<litehtml::document>& doc) {
  // Tables get TableElement; other tags go to the attribute-styled factory, whose null answer
  // leaves the element to the engine.
  if (tag_name && litehtml::t_strcasecmp(tag_name, "table") == 0) return std::make_shared<TableElement>(doc);
  return makeAttributeStyledElement(tag_name, doc);
}

void DocumentContainer::get_media_features(litehtml::media_features& media) const {
  media.type = litehtml::media_type_screen;
  media.width = media.device_width = static_cast<int>(viewport_.width);
  media.height = media.device_height = static_cast<int>(viewport_.height);
  // Eight bits per colour channel and 96 dots per inch, the same resolution pt_to_px converts
  // with.
  media.color = 8;
  media.color_index = 0;
  media.monochrome = 0;
  media.resolution = 96;
}

void DocumentContainer::get_language(litehtml::tstring& language, litehtml::tstring& culture) const {
  // The language answers are fixed, whatever the page declares.
  language = "zh";
  culture = "CN";
}

void DocumentContainer::split_text(const char* text, const std::function<void(const litehtml::tchar_t*)>& on_word,
                                   const std::function<void(const litehtml::tchar_t*)>& on_space) {
  // Words are cut with splitAtBreaks given no break mode, unlike breakAllWords, which asks for
  // breakAll.
  splitAtBreaks(text ? text : "", on_word, on_space);
}

}  // namespace kit::web
