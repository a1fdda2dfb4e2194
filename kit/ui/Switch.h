#pragma once

#include "kit/ui/Control.h"

namespace kit {

// An on/off control, 51 x 31 points; a tap flips it and sends value-changed.
class Switch : public Control {
 public:
  static constexpr Size defaultSize{51, 31};

  Switch();
  explicit Switch(Rect frame);

  bool isOn() const { return on_; }
  // Sends no event, as on the platform.
  void setOn(bool on, bool animated = false);
  const Color& onTintColor() const { return onTintColor_; }
  void setOnTintColor(Color color);

  Size sizeThatFits(Size size) const override;
  void draw(Canvas& canvas) override;

 protected:
  void endTracking(const Touch& touch) override;

 private:
  bool on_ = false;
  Color onTintColor_ = Color::rgb(76, 217, 100);
};

}  // namespace kit
