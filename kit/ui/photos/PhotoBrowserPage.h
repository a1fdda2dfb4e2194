#pragma once

#include <memory>

#include "kit/ui/ScrollView.h"

namespace kit {

class Image;
class ImageView;

// One photo of the browser, fitted to the screen on black, zoomable in its own scroll view. Only
// a zoomed photo takes drags; at its whole size they page the browser.
class PhotoBrowserPage final : public ScrollView, public ScrollViewDelegate {
 public:
  static constexpr double maximumZoom = 3;
  static constexpr double doubleTapZoom = 2.5;

  static std::shared_ptr<PhotoBrowserPage> make(Rect frame);
  explicit PhotoBrowserPage(Rect frame);

  void setPicture(std::shared_ptr<Image> picture);
  bool hasPicture() const;
  // Zooms in, or back out when zoomed.
  void toggleZoom();

  std::shared_ptr<View> viewForZoomingInScrollView(ScrollView& scrollView) override;
  void scrollViewDidZoom(ScrollView& scrollView) override;

 private:
  std::shared_ptr<ImageView> picture_;
};

}  // namespace kit
