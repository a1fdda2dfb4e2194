/*
 * Builds a paging scroll view holding one page view per photo side by side, a position label and
 * two tap recognizers, then keeps currentIndex_ in step with the scroll offset. Each index change
 * updates the label and loads the current photo and its two neighbours. requested_ marks each
 * photo, so each is loaded at most once. Images in hand are set directly, files go through the
 * picture loader with a weak page reference, and addresses are handed to the page itself.
 */
#include "kit/ui/PhotoBrowser.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "kit/foundation/WeakSelf.h"
#include "kit/gfx/Font.h"
#include "kit/gfx/Image.h"
#include "kit/ui/Label.h"
#include "kit/ui/TapGestureRecognizer.h"
#include "kit/ui/Window.h"
#include "kit/ui/photos/PhotoBrowserPage.h"

namespace kit {
namespace {

constexpr int kLargestPixelSide = 4096;  // a file larger than this is shown scaled down
constexpr double kPositionBottomMargin = 30;

}  // namespace

// The start index is clamped to the last photo, and is 0 when there are no photos; requested_
// starts with one false entry per photo.
PhotoBrowser::PhotoBrowser(std::vector<BrowserPhoto> photos, std::size_t startIndex)
    : photos_(std::move(photos)),
      currentIndex_(photos_.empty() ? 0 : std::min(startIndex, photos_.size() - 1)),
      requested_(photos_.size(), false) {}

// Null for an index past the pages, which includes any index before the view has loaded.
std::shared_ptr<PhotoBrowserPage> PhotoBrowser::page(std::size_t index) const {
  return index < pages_.size() ? pages_[index] : nullptr;
}

void PhotoBrowser::viewDidLoad() {
  auto root = view();
  root->setBackgroundColor(Color::blackColor());
  const Rect area = root->bounds();
  pager_ = std::make_shared<ScrollView>(area);
  pager_->setPagingEnabled(true);
  pager_->setShowsHorizontalScrollIndicator(false);
  // The content is one view width per photo, so page i sits at x = i × width.
  pager_->setContentSize({area.width() * static_cast<double>(photos_.size()), area.height()});
  for (std::size_t index = 0; index < photos_.size(); ++index) {
    auto page = PhotoBrowserPage::make({area.width() * static_cast<double>(index), 0, area.width(), area.height()});
    pager_->addSubview(page);
    pages_.push_back(std::move(page));
  }
  pager_->setDelegate(weakSelf(this));
  root->addSubview(pager_);

  auto doubleTap = std::make_shared<TapGestureRecognizer>();
  doubleTap->setNumberOfTapsRequired(2);
  doubleTap->addTarget(bindWeak(this, &PhotoBrowser::zoomCurrent));
  auto singleTap = std::make_shared<TapGestureRecognizer>();
  // The single tap waits for the double tap to fail, so a double tap zooms without also closing.
  singleTap->requireGestureRecognizerToFail(doubleTap);
  singleTap->addTarget(bindWeak(this, &PhotoBrowser::close));
  pager_->addGestureRecognizer(doubleTap);
  pager_->addGestureRecognizer(singleTap);

  position_ = std::make_shared<Label>(Rect{0, area.height() - kPositionBottomMargin - 20, area.width(), 20});
  position_->setFont(Font::system(15));
  position_->setTextColor(Color::whiteColor());
  position_->setTextAlignment(TextAlignment::center);
  root->addSubview(position_);
  // Scrolls to the start index now that the pager exists.
  setCurrentIndex(currentIndex_);
}

void PhotoBrowser::viewWillAppear(bool animated) {
  ViewController::viewWillAppear(animated);
  if (Window* window = view()->window()) window->endEditing(true);
}

void PhotoBrowser::setCurrentIndex(std::size_t index) {
  if (photos_.empty()) return;
  currentIndex_ = std::min(index, photos_.size() - 1);
  // Before the view loads, only the index is stored; viewDidLoad applies it.
  if (!pager_) return;
  pager_->setContentOffset({pager_->bounds().width() * static_cast<double>(currentIndex_), 0});
  showPosition();
  loadAround(currentIndex_);
}

void PhotoBrowser::scrollViewDidScroll(ScrollView& scrollView) {
  const double width = scrollView.bounds().width();
  if (width <= 0 || photos_.empty()) return;
  // Rounds to the nearest page, so the index switches halfway through a swipe: offset 190 with
  // 320-wide pages gives 0.59, which is page 1.
  const double nearest = std::round(scrollView.contentOffset().x / width);
  // The clamp keeps overscroll past either end on the first or last photo.
  const auto index = static_cast<std::size_t>(std::clamp(nearest, 0.0, static_cast<double>(photos_.size() - 1)));
  if (index == currentIndex_) return;
  // A page scrolled away returns to its whole view.
  if (const auto left = this->page(currentIndex_)) left->setZoomScale(1);
  currentIndex_ = index;
  showPosition();
  loadAround(index);
}

void PhotoBrowser::showPosition() {
  position_->setText(std::to_string(currentIndex_ + 1) + "/" + std::to_string(photos_.size()));
  // The label hides when there is a single photo.
  position_->setHidden(photos_.size() < 2);
}

void PhotoBrowser::loadAround(std::size_t index) {
  load(index);
  // There is no page before the first one; an index past the last is rejected inside load.
  if (index > 0) load(index - 1);
  load(index + 1);
}

void PhotoBrowser::load(std::size_t index) {
  // Out of range or already requested does nothing, so scrolling back never loads a photo again.
  if (index >= photos_.size() || requested_[index]) return;
  requested_[index] = true;
  const BrowserPhoto& photo = photos_[index];
  const auto& page = pages_[index];
  if (photo.image) {
    page->setPicture(photo.image);
  } else if (!photo.file.empty()) {
    page->showLoading();
    // The callback holds the page weakly, so it doesn't keep the page alive, and sets the image
    // only if the page still exists.
    fileLoader_.load(photo.file, kLargestPixelSide, [target = std::weak_ptr(page)](std::shared_ptr<Image> image) {
      if (const auto shown = target.lock()) shown->setPicture(std::move(image));
    });
  } else {
    // With neither an image nor a file, the address goes to the page to load.
    page->loadPicture(photo.url);
  }
}

void PhotoBrowser::zoomCurrent(GestureRecognizer& doubleTap) {
  // The tap point is converted into the page's coordinates so the zoom centres on it.
  if (const auto shown = page(currentIndex_)) shown->toggleZoom(doubleTap.locationInView(shown.get()));
}

void PhotoBrowser::close() { dismissViewController(true); }

}  // namespace kit
