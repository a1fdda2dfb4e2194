#pragma once

#include <litehtml/litehtml.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kit/gfx/Geometry.h"
#include "kit/ui/web/PageFonts.h"

namespace kit {
class Canvas;
class Image;
}  // namespace kit

namespace kit::web {

// What the HTML engine draws and measures with: our fonts and text layout, our Canvas (passed
// as the engine's drawing handle), and the page's images once they have arrived. It fetches
// nothing itself: it notes the images the page asks for and the title, and its owner loads them.
class DocumentContainer final : public litehtml::document_container {
 public:
  explicit DocumentContainer(std::string baseAddress);

  static litehtml::uint_ptr handleOf(Canvas& canvas) { return reinterpret_cast<litehtml::uint_ptr>(&canvas); }

  const std::string& baseAddress() const { return baseAddress_; }
  const std::string& title() const { return title_; }
  // Image addresses (resolved) in the order the page first named them.
  const std::vector<std::string>& requestedImages() const { return requestedImages_; }
  // An image that failed stays absent and takes no room, as a broken image without a size.
  void setImage(const std::string& address, std::shared_ptr<Image> image);
  // Images wider than this are drawn this wide with their height in proportion; 0 for none.
  void setMaxImageWidth(int width) { maxImageWidth_ = width; }
  void setViewport(Size size) { viewport_ = size; }
  PageFonts& fonts() { return fonts_; }

  litehtml::uint_ptr create_font(const litehtml::tchar_t* faceName, int size, int weight, litehtml::font_style italic,
                                 unsigned int decoration, litehtml::font_metrics* fm) override;
  void delete_font(litehtml::uint_ptr hFont) override;
  int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont) override;
  void draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr hFont,
                 litehtml::web_color color, const litehtml::position& pos) override;
  int pt_to_px(int pt) const override;
  int get_default_font_size() const override;
  const litehtml::tchar_t* get_default_font_name() const override;
  void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override;
  void load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, bool redraw_on_ready) override;
  void get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, litehtml::size& sz) override;
  void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) override;
  void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders, const litehtml::position& draw_pos,
                    bool root) override;
  void set_caption(const litehtml::tchar_t* caption) override;
  void set_base_url(const litehtml::tchar_t* base_url) override;
  void link(const std::shared_ptr<litehtml::document>& doc, const litehtml::element::ptr& el) override;
  void on_anchor_click(const litehtml::tchar_t* url, const litehtml::element::ptr& el) override;
  void set_cursor(const litehtml::tchar_t* cursor) override;
  void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override;
  void import_css(litehtml::tstring& text, const litehtml::tstring& url, litehtml::tstring& baseurl) override;
  void set_clip(const litehtml::position& pos, const litehtml::border_radiuses& bdr_radius, bool valid_x,
                bool valid_y) override;
  void del_clip() override;
  void get_client_rect(litehtml::position& client) const override;
  std::shared_ptr<litehtml::element> create_element(const litehtml::tchar_t* tag_name,
                                                    const litehtml::string_map& attributes,
                                                    const std::shared_ptr<litehtml::document>& doc) override;
  void get_media_features(litehtml::media_features& media) const override;
  void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override;
  void split_text(const char* text, const std::function<void(const litehtml::tchar_t*)>& on_word,
                  const std::function<void(const litehtml::tchar_t*)>& on_space) override;

 private:
  std::string addressOf(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl) const;
  const Image* imageAt(const std::string& address) const;

  std::string baseAddress_;
  std::string title_;
  std::vector<std::string> requestedImages_;
  std::map<std::string, std::shared_ptr<Image>> images_;
  PageFonts fonts_;
  Size viewport_;
  int maxImageWidth_ = 0;
};

}  // namespace kit::web
