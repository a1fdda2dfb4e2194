/*
 * Loads HTML, from a string or over the network, into a scrolling document view, numbering each
 * load so that late results of earlier loads are dropped. beginLoad clears the view and takes the
 * next number. The HTML is parsed on the serial parsing_ queue and handed back to the main thread
 * in show(). show() starts the page's images, and each one that arrives lays the page out again.
 * finish() and fail() report to the delegate at most once per load, guarded by load_ and loading_.
 */
#include "kit/ui/WebView.h"

#include <algorithm>
#include <utility>

#include "kit/foundation/Dispatch.h"
#include "kit/foundation/MainThread.h"
#include "kit/foundation/RunLoop.h"
#include "kit/foundation/WeakSelf.h"
#include "kit/net/UrlConnection.h"
#include "kit/net/UrlError.h"
#include "kit/ui/ScrollView.h"
#include "kit/ui/TapGestureRecognizer.h"
#include "kit/ui/web/DocumentView.h"
#include "kit/ui/web/Page.h"
#include "kit/ui/web/PageImages.h"
#include "kit/ui/web/WebAddress.h"

namespace kit {

void WebViewDelegate::webViewDidStartLoad(WebView&) {}
void WebViewDelegate::webViewDidFinishLoad(WebView&) {}
void WebViewDelegate::webViewDidFailLoadWithError(WebView&, const Error&) {}

WebView::WebView() : WebView(Rect{}) {}

WebView::WebView(Rect frame)
    : View(frame),
      scrollView_(std::make_shared<ScrollView>()),
      documentView_(std::make_shared<web::DocumentView>()),
      parsing_(DispatchQueue::serial("WebView.parse")) {
  setUp();
}

WebView::~WebView() {
  // The tap target below captures a raw this, so it is removed here before the view goes away.
  for (const auto& recognizer : documentView_->gestureRecognizers()) recognizer->removeTarget(this);
}

void WebView::setUp() {
  setBackgroundColor(Color::whiteColor());
  scrollView_->setAlwaysBounceVertical(true);
  scrollView_->addSubview(documentView_);
  addSubview(scrollView_);
  auto tap = std::make_shared<TapGestureRecognizer>();
  tap->addTarget([this](GestureRecognizer& recognizer) { handleTap(recognizer); }, this);
  documentView_->addGestureRecognizer(tap);
}

// MARK: loading

std::uint64_t WebView::beginLoad() {
  assertMainThread("WebView load");
  // Stops the old page fetch and image loads, then empties and scrolls the view before the new
  // number exists.
  pageExchange_.cancel();
  images_.reset();
  documentView_->setPage(nullptr);
  scrollView_->setContentOffset({0, 0});
  // With no page the document view gets a zero height and the view's own width.
  layOutPage(true);
  loading_ = true;
  // Pre-increment: load_ starts at 0, so the first load is 1. stopLoading also increments, which
  // makes every pending callback of the old load stale.
  const std::uint64_t load = ++load_;
  // As on the platform, the delegate hears of the start after the caller has returned.
  RunLoop::main().post([weak = weakSelf(this), load] {
    auto self = weak.lock();
    // Skipped when another load or stopLoading came between.
    if (!self || self->load_ != load) return;
    if (auto delegate = self->delegate()) delegate->webViewDidStartLoad(*self);
  });
  return load;
}

void WebView::loadHTMLString(std::string html, std::string baseUrl) {
  const std::uint64_t load = beginLoad();
  parse(load, std::move(html), std::move(baseUrl));
}

void WebView::loadRequest(UrlRequest request) {
  const std::uint64_t load = beginLoad();
  if (!web::isFetchableAddress(request.url)) {
    // The failure is posted rather than called, so the caller has returned first; fail() drops it
    // if the load is no longer current.
    RunLoop::main().post([weak = weakSelf(this), load, address = request.url] {
      if (auto self = weak.lock()) self->fail(load, urlError(UrlErrorUnsupportedUrl, address));
    });
    return;
  }
  pageExchange_ = UrlConnection::send(std::move(request), [weak = weakSelf(this), load](UrlResult result) {
    auto self = weak.lock();
    if (!self || self->load_ != load) return;
    // fail returns void, so the failure is reported and the callback ends in one statement.
    if (!result) return self->fail(load, result.error());
    // A server's error page is still a page, shown as a browser shows it.
    self->parse(load, stringFromData(result->data), std::move(result->response.url));
  });
}

void WebView::stopLoading() {
  assertMainThread("WebView::stopLoading");
  if (!loading_) return;
  pageExchange_.cancel();
  images_.reset();
  loading_ = false;
  ++load_;
}

void WebView::parse(std::uint64_t load, std::string html, std::string baseUrl) {
  // The viewport and image limit are read here on the main thread and copied into the closure, so
  // the parse queue never reads the view.
  const Size viewport = bounds().size;
  const int maxImageWidth = static_cast<int>(maxImageWidth_);
  parsing_->async(
      [weak = weakSelf(this), load, html = std::move(html), baseUrl = std::move(baseUrl), viewport, maxImageWidth] {
        auto page = web::Page::parse(html, baseUrl, viewport, maxImageWidth);
        page->handOver();
        // The finished page goes back to the main thread, where show() checks the load number.
        dispatchMain([weak, load, page = std::move(page)] {
          if (auto self = weak.lock()) self->show(load, page);
        });
      });
}

void WebView::show(std::uint64_t load, std::shared_ptr<web::Page> page) {
  if (load != load_) return;
  documentView_->setPage(page);
  // force is false, so the page can keep the layout it already has.
  layOutPage(false);  // laid out already while parsing, unless the width has changed since
  images_ = std::make_shared<web::PageImages>(
      [this, load](const std::string& address, std::shared_ptr<Image> image) { imageArrived(load, address, image); });
  images_->load(page->requestedImages());
  // A page without images finishes here at once. images_ is tested again because a callback during
  // load() can end the load, and finish() ignores a second end.
  if (images_ && images_->pendingCount() == 0) finish(load);
}

void WebView::imageArrived(std::uint64_t load, const std::string& address, std::shared_ptr<Image> image) {
  const auto& page = documentView_->page();
  if (load != load_ || !page) return;
  if (image) {
    page->setImage(address, std::move(image));
    // A new image changes the size of its box, so the layout is forced.
    layOutPage(true);
  }
  if (images_ && images_->pendingCount() == 0 && loading_) finish(load);
}

void WebView::finish(std::uint64_t load) {
  // Either finish or fail runs for a load, and only once: loading_ is cleared before the delegate
  // is told.
  if (load != load_ || !loading_) return;
  loading_ = false;
  if (auto delegate = this->delegate()) delegate->webViewDidFinishLoad(*this);
}

void WebView::fail(std::uint64_t load, Error error) {
  if (load != load_ || !loading_) return;
  loading_ = false;
  if (auto delegate = this->delegate()) delegate->webViewDidFailLoadWithError(*this, error);
}

// MARK: page

std::string WebView::title() const {
  const auto& page = documentView_->page();
  return page ? page->title() : std::string();
}

std::string WebView::baseUrl() const {
  const auto& page = documentView_->page();
  return page ? page->baseAddress() : std::string();
}

// Negative widths become 0, which leaves images as they are. The value is read by the next parse()
// only.
void WebView::setMaxImageWidth(double width) { maxImageWidth_ = std::max(0.0, width); }

void WebView::layoutSubviews() {
  scrollView_->setFrame(bounds());
  layOutPage(false);
}

void WebView::layOutPage(bool force) {
  const double width = bounds().width();
  const auto& page = documentView_->page();
  // With no page the height is 0 and the content width is the view's width.
  const double height = page ? page->layout(width, force) : 0;
  const double contentWidth = page ? page->contentWidth() : width;
  documentView_->setFrame({0, 0, contentWidth, height});
  scrollView_->setContentSize({contentWidth, height});
  documentView_->setNeedsDisplay();
}

void WebView::handleTap(GestureRecognizer& tap) {
  const auto& page = documentView_->page();
  if (!page) return;
  // Links are found in the document view's coordinates, where the page was laid out.
  const auto link = page->linkAt(tap.locationInView(documentView_.get()));
  if (!link) return;
  UrlRequest request;
  request.url = *link;
  // The link replaces the current load; beginLoad cancels its fetch and images.
  loadRequest(std::move(request));
}

}  // namespace kit
