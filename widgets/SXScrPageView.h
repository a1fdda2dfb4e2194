#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/foundation/Timer.h"
#include "kit/foundation/Value.h"
#include "kit/gfx/Image.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/PageControl.h"
#include "kit/ui/ScrollView.h"

namespace kit {
class GestureRecognizer;
}

// The advert banner: a paging strip of images from the image host that advances by itself
// every `time` seconds, wraps from the last image to the first and back, shows a page indicator
// and reports taps by image index.
//
// For n images the strip holds n + 2 pages: page 0 shows the last image, pages 1 to n the
// images in order, page n + 1 the first image. The timer runs while there are two images or
// more; it pauses while the user drags, stops when the banner leaves its window (and starts
// again when it comes back), and never keeps the banner alive.
class SXScrPageView : public kit::View, public kit::ScrollViewDelegate {
 public:
  using ClickBlock = std::function<void(int index)>;
  // Shows the image at `url` in `view`, with `placeholder` at once (the image loader's
  // setImage). An empty URL just shows the placeholder.
  using ImageSource =
      std::function<void(kit::ImageView& view, const std::string& url, std::shared_ptr<kit::Image> placeholder)>;

  static constexpr double defaultTime = 3;
  static constexpr double advanceSeconds = 0.5;
  static constexpr double pageControlHeight = 30;
  static constexpr const char* placeholderImage = "no_img";

  // A banner over `imageArr` (dictionaries whose "pic" is a path on the image host), taps to
  // `clickBlock`, images through `imageSource` (none: the application's image loader).
  static std::shared_ptr<SXScrPageView> direcWithtFrame(kit::Rect frame, kit::Value imageArr, ClickBlock clickBlock,
                                                        ImageSource imageSource = {});

  // The empty banner: the strip on the first real page and the indicator, `time` 3.
  explicit SXScrPageView(kit::Rect frame);
  ~SXScrPageView() override;

  const kit::Value& imageArr() const { return imageArr_; }
  // Builds the pages (replacing those before), sizes the strip and the indicator, and starts
  // the timer when there are two images or more.
  void setImageArr(kit::Value imageArr);
  double time() const { return time_; }
  // A time above 0 is kept and restarts the timer; others are ignored.
  void setTime(double seconds);
  // Used by the pages built from now on.
  void setImageSource(ImageSource imageSource) { imageSource_ = std::move(imageSource); }

  ClickBlock clickBlock;

  const std::shared_ptr<kit::ScrollView>& direct() const { return direct_; }
  const std::shared_ptr<kit::PageControl>& pageVC() const { return pageVC_; }
  // The running auto-advance timer, or nullptr while stopped.
  const std::shared_ptr<kit::Timer>& timer() const { return timer_; }

  void beginTimer();
  void stopTimer();
  // One page on, animated; wraps when the animation ends.
  void timerSel();
  // Jumps from the duplicate pages at either end to the real page they show, then updates the
  // indicator.
  void updataWhenFirstOrLast();
  void updataPageControl();
  void imageClick(kit::GestureRecognizer& tap);
  void addImageToScrollView();

  void scrollViewWillBeginDragging(kit::ScrollView& scrollView) override;
  void scrollViewDidEndDragging(kit::ScrollView& scrollView, bool decelerate) override;
  void scrollViewDidEndDecelerating(kit::ScrollView& scrollView) override;
  void didMoveToWindow() override;

 private:
  int imageCount() const;
  double pageWidth() const { return bounds().width(); }
  std::string imageUrl(int index) const;
  void showImage(kit::ImageView& view, const std::string& url, const std::shared_ptr<kit::Image>& placeholder) const;
  void becomeStripDelegate();
  void removePages();

  std::shared_ptr<kit::ScrollView> direct_;
  std::shared_ptr<kit::PageControl> pageVC_;
  std::shared_ptr<kit::Timer> timer_;
  std::vector<std::weak_ptr<kit::View>> pages_;
  kit::Value imageArr_ = kit::Value::array();
  ImageSource imageSource_;
  double time_ = defaultTime;
};
