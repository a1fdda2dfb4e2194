/*
 * Shows a picture aspect-fit on black and, when cropping, a square crop window over it. cropFrame
 * derives the square from the fitted picture rect and cropPosition_, a fraction from 0 to 1 along
 * the longer side. The Overlay reads cropFrame when it draws and dims the four bands around the
 * square. A pan gesture turns drag distance into a change of position and resets its translation
 * on each call, so movement adds up step by step.
 */
#include "kit/ui/photos/PhotoReviewView.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "kit/gfx/Canvas.h"
#include "kit/gfx/ContentMode.h"
#include "kit/gfx/Image.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/PanGestureRecognizer.h"

namespace kit {

// Dims what the crop leaves out and outlines the square.
class PhotoReviewView::Overlay final : public View {
 public:
  // Holds a plain reference to its owner, so it must not draw once the owner is gone. It ignores
  // touches, so the pan reaches the owner.
  explicit Overlay(const PhotoReviewView& owner) : owner_(owner) { setUserInteractionEnabled(false); }

  void draw(Canvas& canvas) override {
    const Rect square = owner_.cropFrame();
    const Rect area = bounds();
    const Color dim = Color::rgb(0, 0, 0, 0.55);
    // Draws the top and bottom bands across the full width, then left and right bands only as tall
    // as the square, so no area is dimmed twice.
    canvas.fillRect({area.x(), area.y(), area.width(), square.y() - area.y()}, dim);
    canvas.fillRect(
        {area.x(), square.y() + square.height(), area.width(), area.y() + area.height() - square.y() - square.height()},
        dim);
    canvas.fillRect({area.x(), square.y(), square.x() - area.x(), square.height()}, dim);
    canvas.fillRect({square.x() + square.width(), square.y(), area.x() + area.width() - square.x() - square.width(),
                     square.height()},
                    dim);
    canvas.strokeRect(square, Color::whiteColor(), 1);
  }

 private:
  const PhotoReviewView& owner_;
};

PhotoReviewView::PhotoReviewView(Rect frame, std::shared_ptr<Image> picture, bool crops)
    : View(frame), picture_(std::move(picture)), crops_(crops) {
  setBackgroundColor(Color::blackColor());
  setClipsToBounds(true);
  pictureView_ = std::make_shared<ImageView>(bounds());
  pictureView_->setContentMode(ContentMode::scaleAspectFit);
  pictureView_->setImage(picture_);
  addSubview(pictureView_);
  // Without cropping no overlay or pan is made. overlay_ stays null, and setCropPosition and
  // layoutSubviews both check for that.
  if (!crops_) return;
  overlay_ = std::make_shared<Overlay>(*this);
  overlay_->setFrame(bounds());
  addSubview(overlay_);
  // The recognizer lives in this view, so the view it reports is always this one.
  addGestureRecognizer(std::make_shared<PanGestureRecognizer>([](GestureRecognizer& recognizer) {
    if (auto* self = dynamic_cast<PhotoReviewView*>(recognizer.view())) {
      self->drag(static_cast<PanGestureRecognizer&>(recognizer));
    }
  }));
}

void PhotoReviewView::setCropPosition(double position) {
  cropPosition_ = std::clamp(position, 0.0, 1.0);
  if (overlay_) overlay_->setNeedsDisplay();
}

Rect PhotoReviewView::pictureFrame() const {
  // Without a picture this is an empty rect, so the crop square is empty too.
  if (!picture_) return {};
  return contentRect(ContentMode::scaleAspectFit, picture_->size(), bounds());
}

Rect PhotoReviewView::cropFrame() const {
  const Rect shown = pictureFrame();
  const double side = std::min(shown.width(), shown.height());
  // Example: a 4000x3000 picture fitted into 320x480 shows as 320x240 at y 120. The square is 240,
  // and at the default 0.5 it sits (320 - 240) * 0.5 = 40 from the left.
  if (shown.width() >= shown.height()) {
    return {shown.x() + (shown.width() - side) * cropPosition_, shown.y(), side, side};
  }
  return {shown.x(), shown.y() + (shown.height() - side) * cropPosition_, side, side};
}

void PhotoReviewView::layoutSubviews() {
  View::layoutSubviews();
  pictureView_->setFrame(bounds());
  if (!overlay_) return;
  overlay_->setFrame(bounds());
}

void PhotoReviewView::drag(PanGestureRecognizer& pan) {
  const Rect shown = pictureFrame();
  const double slack = std::abs(shown.width() - shown.height());
  // A square picture leaves no room to slide, and returning here also avoids dividing by zero.
  if (slack <= 0) return;
  const Point moved = pan.translationInView(this);
  const double along = shown.width() >= shown.height() ? moved.x : moved.y;
  // Dividing by slack maps a drag across the whole free span to a change of 1. Dragging 40 points
  // with 80 slack moves the position from 0.5 to 1.
  setCropPosition(cropPosition_ + along / slack);
  // Resetting the translation makes each callback report only the movement since the previous one.
  pan.setTranslation({0, 0}, this);
}

}  // namespace kit
