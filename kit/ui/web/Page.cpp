#include "kit/ui/web/Page.h"

#include <litehtml/litehtml.h>

#include <algorithm>
#include <cmath>

#include "kit/gfx/Canvas.h"
#include "kit/gfx/Image.h"
#include "kit/ui/web/BreakAllWords.h"
#include "kit/ui/web/DefaultStyleSheet.h"
#include "kit/ui/web/DocumentContainer.h"
#include "kit/ui/web/WebAddress.h"

namespace kit::web {

// Declared in the order they must outlive one another: the document points into both others.
struct Page::Parts {
  explicit Parts(std::string baseAddress) : container(std::move(baseAddress)) {}

  litehtml::context context;
  DocumentContainer container;
  litehtml::document::ptr document;
};

std::shared_ptr<Page> Page::parse(const std::string& html, const std::string& baseAddress, Size viewport,
                                  int maxImageWidth) {
  auto parts = std::make_unique<Parts>(baseAddress);
  parts->context.load_master_stylesheet(defaultStyleSheet());
  parts->container.setViewport(viewport);
  parts->container.setMaxImageWidth(maxImageWidth);
  parts->document = litehtml::document::createFromUTF8(html.c_str(), &parts->container, &parts->context);
  breakAllWords(parts->document);
  std::shared_ptr<Page> page(new Page(std::move(parts)));
  page->layout(viewport.width);
  return page;
}

Page::Page(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}

Page::~Page() {
  // The document releases its fonts through the container, so it goes first.
  if (parts_) parts_->document.reset();
}

void Page::handOver() { parts_->container.fonts().forgetLayouts(); }

double Page::layout(double width, bool force) {
  if (!parts_->document) return 0;
  if (!force && width == width_) return height_;
  width_ = width;
  parts_->document->render(static_cast<int>(std::floor(width)));
  height_ = parts_->document->height();
  // What does not fit (a long word, a wide table) widens the page, to be scrolled to.
  contentWidth_ = std::max(width, static_cast<double>(parts_->document->width()));
  return height_;
}

void Page::draw(Canvas& canvas, Rect visible) {
  if (!parts_->document) return;
  litehtml::position clip(static_cast<int>(std::floor(visible.minX())), static_cast<int>(std::floor(visible.minY())),
                          static_cast<int>(std::ceil(visible.width())), static_cast<int>(std::ceil(visible.height())));
  parts_->document->draw(DocumentContainer::handleOf(canvas), 0, 0, &clip);
}

std::vector<Rect> Page::boxesOf(const std::string& selector) const {
  std::vector<Rect> boxes;
  if (!parts_->document || !parts_->document->root()) return boxes;
  for (const auto& element : parts_->document->root()->select_all(selector)) {
    const litehtml::position content = element->get_placement();
    const litehtml::margins paddings = element->get_paddings();
    const litehtml::margins borders = element->get_borders();
    boxes.push_back({double(content.x - paddings.left - borders.left), double(content.y - paddings.top - borders.top),
                     double(content.width + paddings.width() + borders.width()),
                     double(content.height + paddings.height() + borders.height())});
  }
  return boxes;
}

std::optional<std::string> Page::linkAt(Point point) const {
  if (!parts_->document || !parts_->document->root()) return std::nullopt;
  const int x = static_cast<int>(std::floor(point.x));
  const int y = static_cast<int>(std::floor(point.y));
  for (auto element = parts_->document->root()->get_element_by_point(x, y, x, y); element;
       element = element->parent()) {
    const char* tag = element->get_tagName();
    const char* href = element->get_attr("href");
    if (tag && litehtml::t_strcasecmp(tag, "a") == 0 && href) {
      return resolveAddress(parts_->container.baseAddress(), href);
    }
  }
  return std::nullopt;
}

const std::string& Page::title() const { return parts_->container.title(); }

const std::string& Page::baseAddress() const { return parts_->container.baseAddress(); }

const std::vector<std::string>& Page::requestedImages() const { return parts_->container.requestedImages(); }

void Page::setImage(const std::string& address, std::shared_ptr<Image> image) {
  parts_->container.setImage(address, std::move(image));
}

}  // namespace kit::web
