/*
 * Runs the looping image banner: setImageArr stores the list, sizes the strip to n + 2 pages and
 * rebuilds the image views, the outer two repeating the last and first images. The repeating timer
 * moves the strip one page with an animation. When that animation ends, or a fling settles,
 * updataWhenFirstOrLast jumps from a duplicate page to its real one and refreshes the indicator.
 * Dragging stops the timer and releasing restarts it; timer and taps reach the banner only through
 * weak bindings.
 */
#include "widgets/SXScrPageView.h"

#include "core/context/AppContext.h"
#include "core/helpers/FuncPublic.h"
#include "kit/foundation/WeakSelf.h"
#include "kit/ui/Animation.h"
#include "kit/ui/TapGestureRecognizer.h"
#include "services/ImageLoader.h"

namespace {

constexpr kit::Color kCurrentDotColor = kit::Color::rgb(78, 157, 254);
constexpr kit::Color kDotColor = kit::Color::rgb(243, 243, 243);

}  // namespace

// The source is set before the array because setImageArr builds the pages, and each page loads
// through whatever source is set at that moment.
std::shared_ptr<SXScrPageView> SXScrPageView::direcWithtFrame(kit::Rect frame, kit::Value imageArr,
                                                              ClickBlock clickBlock, ImageSource imageSource) {
  auto banner = std::make_shared<SXScrPageView>(frame);
  banner->setImageSource(std::move(imageSource));
  banner->setImageArr(std::move(imageArr));
  banner->clickBlock = std::move(clickBlock);
  return banner;
}

SXScrPageView::SXScrPageView(kit::Rect frame) : kit::View(frame) {
  const double width = bounds().width(), height = bounds().height();
  direct_ = std::make_shared<kit::ScrollView>(bounds());
  direct_->setPagingEnabled(true);
  direct_->setScrollsToTop(false);
  direct_->setShowsHorizontalScrollIndicator(false);
  // Page 0 holds the duplicate of the last image, so the first real image starts one width in.
  direct_->setContentOffset({width, 0});
  addSubview(direct_);

  pageVC_ = std::make_shared<kit::PageControl>(kit::Rect{0, height - pageControlHeight, width, pageControlHeight});
  pageVC_->setCurrentPageIndicatorTintColor(kCurrentDotColor);
  pageVC_->setPageIndicatorTintColor(kDotColor);
  pageVC_->setHidden(true);
  addSubview(pageVC_);
}

SXScrPageView::~SXScrPageView() { stopTimer(); }

int SXScrPageView::imageCount() const { return imageArr_.is_array() ? int(imageArr_.size()) : 0; }

std::string SXScrPageView::imageUrl(int index) const {
  const kit::Value& element = imageArr_.at(std::size_t(index));
  // An element that is not a dictionary, or has no "pic", gives an empty value; when fileUrl
  // yields nothing the URL is empty, and an empty URL shows only the placeholder.
  const kit::Value path = element.is_object() && element.contains("pic") ? element.at("pic") : kit::Value();
  return FuncPublic::fileUrl(path).value_or("");
}

void SXScrPageView::becomeStripDelegate() {
  // Not possible in the constructor, where the banner is not shared yet.
  if (direct_->delegate()) return;
  // weak_from_this locks only once the banner is owned by a shared_ptr; until then nothing is set
  // and didMoveToWindow tries again.
  if (auto self = std::static_pointer_cast<SXScrPageView>(weak_from_this().lock())) {
    direct_->setDelegate(std::weak_ptr<kit::ScrollViewDelegate>(self));
  }
}

void SXScrPageView::setImageArr(kit::Value imageArr) {
  imageArr_ = imageArr.is_array() ? std::move(imageArr) : kit::Value::array();
  becomeStripDelegate();
  const int count = imageCount();
  const double width = pageWidth();
  // For 3 images at width 320 the strip is 5 × 320 = 1600 wide, with the first real image at x =
  // 320.
  direct_->setContentSize({double(count + 2) * width, 0});
  direct_->setContentOffset({width, 0});
  pageVC_->setNumberOfPages(count);
  pageVC_->setCurrentPage(0);
  pageVC_->setHidden(count <= 1);
  addImageToScrollView();
  if (count > 1) {
    beginTimer();
  } else {
    stopTimer();
  }
}

void SXScrPageView::setTime(double seconds) {
  if (!(seconds > 0)) return;
  time_ = seconds;
  // beginTimer returns while a timer exists, so the old one must go for the new interval to apply.
  stopTimer();
  beginTimer();
}

void SXScrPageView::removePages() {
  for (const auto& weak : pages_) {
    if (auto page = weak.lock()) page->removeFromSuperview();
  }
  pages_.clear();
}

void SXScrPageView::addImageToScrollView() {
  removePages();
  const int count = imageCount();
  if (count == 0) return;
  direct_->setScrollEnabled(count != 1);
  const double width = pageWidth(), height = bounds().height();
  const std::shared_ptr<kit::Image> placeholder = kit::Image::named(placeholderImage);
  for (int page = 0; page <= count + 1; ++page) {
    // For count 3, pages 0 to 4 show images 2, 0, 1, 2, 0.
    const int index = page == 0 ? count - 1 : page == count + 1 ? 0 : page - 1;
    auto imageView = std::make_shared<kit::ImageView>(kit::Rect{page * width, 0, width, height});
    imageView->setBackgroundColor(kit::Color::redColor());
    imageView->setContentMode(kit::ContentMode::scaleAspectFill);
    imageView->setClipsToBounds(true);
    // imageClick reports this tag, so a tap on a duplicate page gives the real image's index.
    imageView->setTag(index);
    imageView->setUserInteractionEnabled(true);
    imageView->addGestureRecognizer(
        std::make_shared<kit::TapGestureRecognizer>(kit::bindWeak(this, &SXScrPageView::imageClick)));
    showImage(*imageView, imageUrl(index), placeholder);
    direct_->addSubview(imageView);
    pages_.push_back(imageView);
  }
}

void SXScrPageView::showImage(kit::ImageView& view, const std::string& url,
                              const std::shared_ptr<kit::Image>& placeholder) const {
  if (imageSource_) return imageSource_(view, url, placeholder);
  // Without a source of its own the banner loads through the application's image loader.
  const auto& loader = AppContext::current().imageLoader;
  if (url.empty() || !loader) return view.setImage(placeholder);
  loader->setImage(view, url, placeholder);
}

void SXScrPageView::imageClick(kit::GestureRecognizer& tap) {
  if (clickBlock && tap.view()) clickBlock(tap.view()->tag());
}

void SXScrPageView::beginTimer() {
  // The early return keeps a second timer from stacking on a running one.
  if (timer_ || imageCount() < 2) return;
  // The run loop keeps the timer; the timer only knows the banner weakly.
  timer_ = kit::Timer::scheduled(time_, true, kit::bindWeak(this, &SXScrPageView::timerSel));
}

void SXScrPageView::stopTimer() {
  if (timer_) timer_->invalidate();
  timer_.reset();
}

void SXScrPageView::timerSel() {
  // Read once before animating, so the target is exactly one page past where the strip stood.
  const kit::Point offset = direct_->contentOffset();
  kit::animate(
      advanceSeconds,
      [&] {
        direct_->setContentOffset({offset.x + pageWidth(), offset.y});
      },
      kit::bindWeak(this, &SXScrPageView::updataWhenFirstOrLast));
}

void SXScrPageView::updataWhenFirstOrLast() {
  const double width = pageWidth();
  const double contentWidth = direct_->contentSize().width;
  const double x = direct_->contentOffset().x;
  // With 3 images at width 320 the content is 1600 wide: at x = 1280, the first image's duplicate,
  // it jumps to 320; at x = 0 it jumps to 960, the real last image.
  if (x >= contentWidth - width) {
    direct_->setContentOffset({width, 0});
  } else if (x <= 0) {
    direct_->setContentOffset({contentWidth - 2 * width, 0});
  }
  updataPageControl();
}

void SXScrPageView::updataPageControl() {
  const double width = pageWidth();
  if (width <= 0) return;
  // One width is subtracted to skip the leading duplicate: x = 640 at width 320 gives page 1.
  pageVC_->setCurrentPage(int((direct_->contentOffset().x - width) / width));
}

void SXScrPageView::scrollViewWillBeginDragging(kit::ScrollView&) { stopTimer(); }

void SXScrPageView::scrollViewDidEndDragging(kit::ScrollView&, bool) { beginTimer(); }

void SXScrPageView::scrollViewDidEndDecelerating(kit::ScrollView&) { updataWhenFirstOrLast(); }

// A banner owned by a shared_ptr can become the strip's delegate here if setImageArr has not yet
// done so.
void SXScrPageView::didMoveToWindow() {
  if (window()) {
    becomeStripDelegate();
    beginTimer();
  } else {
    stopTimer();
  }
}
