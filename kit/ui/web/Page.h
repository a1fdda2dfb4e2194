#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/gfx/Geometry.h"

namespace kit {
class Canvas;
class Image;
}  // namespace kit

namespace kit::web {

class DocumentContainer;

// One parsed HTML document with what it draws through. Parse and lay it out on any one thread,
// then hand it over (handOver()) and use it on the main thread only.
class Page {
 public:
  // Parses `html` (UTF-8) read against `baseAddress` and lays it out at the viewport's width.
  // Images wider than `maxImageWidth` (0: no limit) are fitted to it.
  static std::shared_ptr<Page> parse(const std::string& html, const std::string& baseAddress, Size viewport,
                                     int maxImageWidth);
  ~Page();
  Page(const Page&) = delete;
  Page& operator=(const Page&) = delete;

  // Lets go of what belongs to the thread that parsed the page.
  void handOver();

  // Lays the page out at `width` and answers its height; again only when the width changed or
  // `force` is set (an image has arrived).
  double layout(double width, bool force = false);
  double height() const { return height_; }
  // The laid-out width, or wider where something on the page does not fit it.
  double contentWidth() const { return contentWidth_; }
  void draw(Canvas& canvas, Rect visible);

  // The border boxes of the elements `selector` (CSS) matches, in document order, as laid out.
  std::vector<Rect> boxesOf(const std::string& selector) const;

  // The resolved address of the link under `point`, if any.
  std::optional<std::string> linkAt(Point point) const;

  const std::string& title() const;
  const std::string& baseAddress() const;
  const std::vector<std::string>& requestedImages() const;
  void setImage(const std::string& address, std::shared_ptr<Image> image);

 private:
  struct Parts;
  explicit Page(std::unique_ptr<Parts> parts);

  std::unique_ptr<Parts> parts_;
  double width_ = -1;
  double contentWidth_ = 0;
  double height_ = 0;
};

}  // namespace kit::web
