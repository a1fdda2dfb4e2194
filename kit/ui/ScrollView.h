#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "kit/foundation/Timer.h"
#include "kit/ui/DragAxis.h"
#include "kit/ui/View.h"

namespace kit {

class PanGestureRecognizer;
class ScrollView;

// Every method has an empty default.
class ScrollViewDelegate {
 public:
  virtual ~ScrollViewDelegate() = default;
  virtual void scrollViewDidScroll(ScrollView& scrollView);
  virtual void scrollViewWillBeginDragging(ScrollView& scrollView);
  // The finger lifts: velocity in points a second of content motion, and the offset the content
  // will come to rest at, which the delegate may change.
  virtual void scrollViewWillEndDragging(ScrollView& scrollView, Point velocity, Point& targetContentOffset);
  virtual void scrollViewDidEndDragging(ScrollView& scrollView, bool decelerate);
  virtual void scrollViewWillBeginDecelerating(ScrollView& scrollView);
  virtual void scrollViewDidEndDecelerating(ScrollView& scrollView);
  virtual void scrollViewDidEndScrollingAnimation(ScrollView& scrollView);
  virtual std::shared_ptr<View> viewForZoomingInScrollView(ScrollView& scrollView);
  virtual void scrollViewDidZoom(ScrollView& scrollView);
  virtual bool scrollViewShouldScrollToTop(ScrollView& scrollView);
  virtual void scrollViewDidScrollToTop(ScrollView& scrollView);
};

// A view whose bounds origin (the content offset) moves over content larger than itself. A
// drag moves the content with the finger (stretching past the edges when it bounces), and a
// release with speed decelerates on the run loop's clock; paging settles on whole pages. The
// content zooms between the minimum and maximum scales through the delegate's view for zooming,
// about a point that stays where it is as far as the content's edges allow; zoomed content
// smaller than the scroll view sits in its middle.
class ScrollView : public View {
 public:
  // Deceleration per second of the release speed (the platform's normal rate).
  static constexpr double decelerationRate = 0.998;
  static constexpr double settleDuration = 0.3;  // paging and bounce-back

  ScrollView();
  explicit ScrollView(Rect frame);
  ~ScrollView() override;

  Size contentSize() const { return contentSize_; }
  // Content that shrinks under a resting view takes the offset back into range with it, so the
  // view never rests past the end of what it shows.
  void setContentSize(Size size);
  Point contentOffset() const { return bounds().origin; }
  void setContentOffset(Point offset, bool animated = false);
  const EdgeInsets& contentInset() const { return contentInset_; }
  void setContentInset(EdgeInsets inset);
  // The offsets a resting scroll view may have.
  Point minimumContentOffset() const;
  Point maximumContentOffset() const;
  void scrollRectToVisible(Rect rect, bool animated);

  bool isScrollEnabled() const { return scrollEnabled_; }
  void setScrollEnabled(bool enabled);
  bool isPagingEnabled() const { return pagingEnabled_; }
  void setPagingEnabled(bool enabled) { pagingEnabled_ = enabled; }
  bool bounces() const { return bounces_; }
  void setBounces(bool bounces) { bounces_ = bounces; }
  bool alwaysBounceVertical() const { return alwaysBounceVertical_; }
  void setAlwaysBounceVertical(bool bounce) { alwaysBounceVertical_ = bounce; }
  bool alwaysBounceHorizontal() const { return alwaysBounceHorizontal_; }
  void setAlwaysBounceHorizontal(bool bounce) { alwaysBounceHorizontal_ = bounce; }
  bool showsHorizontalScrollIndicator() const { return showsHorizontalIndicator_; }
  void setShowsHorizontalScrollIndicator(bool shows) { showsHorizontalIndicator_ = shows; }
  bool showsVerticalScrollIndicator() const { return showsVerticalIndicator_; }
  void setShowsVerticalScrollIndicator(bool shows) { showsVerticalIndicator_ = shows; }
  bool scrollsToTop() const { return scrollsToTop_; }
  void setScrollsToTop(bool scrolls) { scrollsToTop_ = scrolls; }
  // What a tap on the status bar does: scrolls to the top when allowed.
  void scrollToTop();
  // The top of the content in view at once, as when a screen puts other content in: no
  // animation, and no delegate is asked.
  void showTop();

  double minimumZoomScale() const { return minimumZoomScale_; }
  void setMinimumZoomScale(double scale) { minimumZoomScale_ = scale; }
  double maximumZoomScale() const { return maximumZoomScale_; }
  void setMaximumZoomScale(double scale) { maximumZoomScale_ = scale; }
  double zoomScale() const { return zoomScale_; }
  // Clamped to the minimum and maximum; does nothing without a view for zooming. Zooms about the
  // middle of the visible area.
  void setZoomScale(double scale, bool animated = false);
  // Zooms about `anchor`, a point in the scroll view's own coordinates (where a tap lands): the
  // content under it stays under it.
  void setZoomScale(double scale, Point anchor, bool animated = false);

  void setDelegate(std::weak_ptr<ScrollViewDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<ScrollViewDelegate> delegate() const { return delegate_.lock(); }

  bool isTracking() const { return tracking_; }
  bool isDragging() const { return dragging_; }
  bool isDecelerating() const { return decelerating_; }
  const std::shared_ptr<PanGestureRecognizer>& panGestureRecognizer() const { return pan_; }
  // Whether a drag along `axis` moves the content (content longer than the view, or bouncing
  // always); a drag along another axis goes to the views around when one of them takes it.
  bool scrollsAlong(DragAxis axis) const;

  // Called after each change of the content offset or size (what key-value observing gave);
  // one callback per owner.
  void addContentOffsetObserver(const void* owner, std::function<void(ScrollView&)> callback);
  void addContentSizeObserver(const void* owner, std::function<void(ScrollView&)> callback);
  void removeScrollObserver(const void* owner);

  void setBounds(Rect bounds) override;
  void draw(Canvas& canvas) override;
  void touchesBegan(const Touches& touches) override;
  void touchesEnded(const Touches& touches) override;

 private:
  struct Observer {
    const void* owner;
    std::function<void(ScrollView&)> callback;
  };
  // A motion of the offset run by a timer: deceleration or settling.
  struct Motion {
    Point start;
    Point velocity;  // deceleration only
    Point target;    // settling only
    double startTime = 0;
    bool settling = false;
  };

  void handlePan();
  void beginDragging();
  void endDragging(Point velocity);
  Point rubberBanded(Point offset) const;
  Point clampedOffset(Point offset) const;
  void keepOffsetInRange();
  Point pageTarget(Point velocity) const;
  // Where a release at `velocity` comes to rest.
  Point restingOffset(Point velocity) const;
  void startMotion(Motion motion);
  void stepMotion();
  void stopMotion();
  void applyZoom(double scale, Point anchor);
  void notify(std::vector<Observer>& observers);

  std::shared_ptr<PanGestureRecognizer> pan_;
  std::weak_ptr<ScrollViewDelegate> delegate_;
  std::vector<Observer> offsetObservers_;
  std::vector<Observer> sizeObservers_;
  std::shared_ptr<Timer> motionTimer_;
  Motion motion_;
  Size contentSize_;
  EdgeInsets contentInset_;
  Point dragStartOffset_;
  double minimumZoomScale_ = 1;
  double maximumZoomScale_ = 1;
  double zoomScale_ = 1;
  bool scrollEnabled_ = true;
  bool pagingEnabled_ = false;
  bool bounces_ = true;
  bool alwaysBounceVertical_ = false;
  bool alwaysBounceHorizontal_ = false;
  bool showsHorizontalIndicator_ = true;
  bool showsVerticalIndicator_ = true;
  bool scrollsToTop_ = true;
  bool tracking_ = false;
  bool dragging_ = false;
  bool decelerating_ = false;
  bool animatingOffset_ = false;
};

}  // namespace kit
