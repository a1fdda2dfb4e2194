#pragma once

#include <memory>

#include "kit/foundation/Timer.h"
#include "kit/ui/View.h"

namespace kit {

enum class ActivityIndicatorStyle { white, whiteLarge, gray };

// A spinner: twelve spokes turning while animating (a step each twelfth of a second of the
// run-loop clock). Hidden while stopped unless hidesWhenStopped is off.
class ActivityIndicator : public View {
 public:
  explicit ActivityIndicator(ActivityIndicatorStyle style = ActivityIndicatorStyle::white);
  ~ActivityIndicator() override;

  ActivityIndicatorStyle style() const { return style_; }
  void setStyle(ActivityIndicatorStyle style);
  const Color& color() const { return color_; }
  void setColor(Color color);
  bool hidesWhenStopped() const { return hidesWhenStopped_; }
  void setHidesWhenStopped(bool hides);

  void startAnimating();
  void stopAnimating();
  bool isAnimating() const { return timer_ != nullptr; }

  Size sizeThatFits(Size size) const override;
  void draw(Canvas& canvas) override;

 private:
  ActivityIndicatorStyle style_;
  Color color_;
  bool hidesWhenStopped_ = true;
  int step_ = 0;
  std::shared_ptr<Timer> timer_;
};

}  // namespace kit
