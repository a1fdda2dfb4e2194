#pragma once

#include "kit/ui/GestureRecognizer.h"

namespace kit {

// Begins once a touch has moved `minimumDistance` points, then follows it; a drag along an axis
// it does not follow it leaves, failing, to an enclosing recognizer that does (and takes when
// none does). Translation and velocity are in the coordinates of a view (nullptr: the window).
class PanGestureRecognizer : public GestureRecognizer {
 public:
  static constexpr double minimumDistance = 10;

  using GestureRecognizer::GestureRecognizer;

  Point translationInView(const View* view) const;
  void setTranslation(Point translation, const View* view);
  // Points per second, from the last moves.
  Point velocityInView(const View* view) const;

 protected:
  void touchesBegan(const Touches& touches) override;
  void touchesMoved(const Touches& touches) override;
  void touchesEnded(const Touches& touches) override;
  void reset() override;
  bool followsDragsAlong(DragAxis) const override { return true; }
  // Whether a touch that began at this window point may start the pan.
  virtual bool acceptsStart(Point windowPoint) const {
    (void)windowPoint;
    return true;
  }

 private:
  struct Sample {
    Point location;
    double time;
  };
  void addSample(const Touch& touch);

  Point start_;    // window point the translation counts from
  Point current_;  // window point now
  Sample samples_[4];
  int sampleCount_ = 0;
};

}  // namespace kit
