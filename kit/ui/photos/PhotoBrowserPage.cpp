/*
 * A zoomable photo page: a ScrollView that is its own delegate, zooming an aspect-fit image view,
 * with a spinner and a failure placeholder stacked above it. loadPicture shows the spinner and
 * asks the application's remote image source. Its result goes through setPicture, as does nullptr
 * when there is no source or the url is empty. setPicture stops the spinner, shows the placeholder
 * only for nullptr, and refits the image view. Scrolling is switched on by scrollViewDidZoom only
 * while the zoom is past 1.
 */
#include "kit/ui/photos/PhotoBrowserPage.h"

#include <algorithm>
#include <utility>

#include "kit/foundation/WeakSelf.h"
#include "kit/gfx/Image.h"
#include "kit/ui/ActivityIndicator.h"
#include "kit/ui/Application.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/RemoteImageSource.h"
#include "kit/ui/photos/PhotoFailedView.h"

namespace kit {

std::shared_ptr<PhotoBrowserPage> PhotoBrowserPage::make(Rect frame) {
  auto page = std::make_shared<PhotoBrowserPage>(frame);
  // make wires the page as its own delegate after construction, because that needs the shared
  // pointer that the constructor does not yet have.
  page->setDelegate(page);
  return page;
}

PhotoBrowserPage::PhotoBrowserPage(Rect frame)
    : ScrollView(frame),
      picture_(std::make_shared<ImageView>(bounds())),
      loading_(std::make_shared<ActivityIndicator>(ActivityIndicatorStyle::whiteLarge)),
      failure_(std::make_shared<PhotoFailedView>(bounds())) {
  setBackgroundColor(Color::blackColor());
  setMaximumZoomScale(maximumZoom);
  setShowsHorizontalScrollIndicator(false);
  setShowsVerticalScrollIndicator(false);
  picture_->setContentMode(ContentMode::scaleAspectFit);
  addSubview(picture_);
  loading_->setCenter(bounds().center());
  addSubview(loading_);
  failure_->setHidden(true);
  addSubview(failure_);
  // Content starts at exactly the page's size with scrolling off, so at zoom 1 drags fall through
  // to the browser's paging.
  setContentSize(frame.size);
  setScrollEnabled(false);
}

void PhotoBrowserPage::showLoading() {
  failure_->setHidden(true);
  loading_->startAnimating();
}

void PhotoBrowserPage::loadPicture(const std::string& url) {
  const auto& source = Application::shared().remoteImageSource();
  if (!source || url.empty()) {
    setPicture(nullptr);
    return;
  }
  showLoading();
  // The source decodes for the view's size as it is now: the whole page.
  source->loadRemoteImage(*picture_, url, [weak = weakSelf(this)](const std::shared_ptr<Image>& picture) {
    if (const auto page = weak.lock()) page->setPicture(picture);
  });
}

void PhotoBrowserPage::setPicture(std::shared_ptr<Image> picture) {
  loading_->stopAnimating();
  failure_->setHidden(picture != nullptr);
  picture_->setImage(std::move(picture));
  fitPicture();
}

bool PhotoBrowserPage::hasPicture() const { return picture_->image() != nullptr; }

bool PhotoBrowserPage::isLoading() const { return loading_->isAnimating(); }

bool PhotoBrowserPage::showsFailure() const { return !failure_->isHidden(); }

void PhotoBrowserPage::fitPicture() {
  Size fitted = bounds().size;
  if (const auto& image = picture_->image(); image && image->size().width > 0 && image->size().height > 0) {
    const Size natural = image->size();
    // Example: a 4000x3000 photo in a 320x480 page gives factor min(0.08, 0.16) = 0.08, so the
    // view is 320x240.
    const double factor = std::min(fitted.width / natural.width, fitted.height / natural.height);
    fitted = {natural.width * factor, natural.height * factor};
  }
  picture_->setBounds({{}, fitted});
  setZoomScale(1);  // lays out the content at its new size
}

void PhotoBrowserPage::toggleZoom(Point point) {
  if (!hasPicture()) return;
  // When zoomed past 1 a tap returns to 1. Otherwise it zooms to 2.5 around the tap, animated.
  setZoomScale(zoomScale() > 1 ? 1 : doubleTapZoom, point, true);
}

std::shared_ptr<View> PhotoBrowserPage::viewForZoomingInScrollView(ScrollView&) { return picture_; }

void PhotoBrowserPage::scrollViewDidZoom(ScrollView&) { setScrollEnabled(zoomScale() > 1); }

}  // namespace kit
