#pragma once

#include <memory>
#include <string>

#include "kit/ui/ScrollView.h"

namespace kit {

class ActivityIndicator;
class Image;
class ImageView;
class PhotoFailedView;

// One photo of the browser, fitted to the screen on black, zoomable in its own scroll view. Only
// a zoomed photo takes drags; at its whole size they page the browser. While its photo loads it
// shows a spinner, and a placeholder with a message when the photo cannot be had.
class PhotoBrowserPage final : public ScrollView, public ScrollViewDelegate {
 public:
  static constexpr double maximumZoom = 3;
  static constexpr double doubleTapZoom = 2.5;

  static std::shared_ptr<PhotoBrowserPage> make(Rect frame);
  explicit PhotoBrowserPage(Rect frame);

  // The spinner, until setPicture.
  void showLoading();
  // Through the application's source of pictures by address, decoded to the screen's size.
  void loadPicture(const std::string& url);
  // nullptr: the photo could not be had.
  void setPicture(std::shared_ptr<Image> picture);
  bool hasPicture() const;
  bool isLoading() const;
  bool showsFailure() const;
  // Zooms in about `point` (in the page's coordinates, where the tap landed), or back out.
  void toggleZoom(Point point);

  std::shared_ptr<View> viewForZoomingInScrollView(ScrollView& scrollView) override;
  void scrollViewDidZoom(ScrollView& scrollView) override;

 private:
  // Sizes the picture's view to the photo fitted in the page, at the whole size.
  void fitPicture();

  std::shared_ptr<ImageView> picture_;
  std::shared_ptr<ActivityIndicator> loading_;
  std::shared_ptr<PhotoFailedView> failure_;
};

}  // namespace kit
