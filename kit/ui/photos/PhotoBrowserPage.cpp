#include "kit/ui/photos/PhotoBrowserPage.h"

#include <utility>

#include "kit/ui/ImageView.h"

namespace kit {

std::shared_ptr<PhotoBrowserPage> PhotoBrowserPage::make(Rect frame) {
  auto page = std::make_shared<PhotoBrowserPage>(frame);
  page->setDelegate(page);
  return page;
}

PhotoBrowserPage::PhotoBrowserPage(Rect frame) : ScrollView(frame) {
  setBackgroundColor(Color::blackColor());
  setMaximumZoomScale(maximumZoom);
  setShowsHorizontalScrollIndicator(false);
  setShowsVerticalScrollIndicator(false);
  picture_ = std::make_shared<ImageView>(bounds());
  picture_->setContentMode(ContentMode::scaleAspectFit);
  addSubview(picture_);
  setContentSize(frame.size);
  setScrollEnabled(false);
}

void PhotoBrowserPage::setPicture(std::shared_ptr<Image> picture) { picture_->setImage(std::move(picture)); }

bool PhotoBrowserPage::hasPicture() const { return picture_->image() != nullptr; }

void PhotoBrowserPage::toggleZoom() { setZoomScale(zoomScale() > 1 ? 1 : doubleTapZoom, true); }

std::shared_ptr<View> PhotoBrowserPage::viewForZoomingInScrollView(ScrollView&) { return picture_; }

void PhotoBrowserPage::scrollViewDidZoom(ScrollView&) { setScrollEnabled(zoomScale() > 1); }

}  // namespace kit
