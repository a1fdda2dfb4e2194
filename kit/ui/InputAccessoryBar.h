#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/ui/View.h"

namespace kit {

class Button;

// The toolbar over the keyboard that forms put on their text fields and text views (a "完成"
// that closes the keyboard, say): a light bar with text buttons on its right.
class InputAccessoryBar : public View {
 public:
  static constexpr double height = 44;

  // As wide as the keyboard, whatever width it is made with.
  explicit InputAccessoryBar(double barHeight = height);

  // Added to the right of the buttons already there.
  std::shared_ptr<Button> addButton(std::string title, std::function<void()> action);

  void layoutSubviews() override;
  void draw(Canvas& canvas) override;

 private:
  std::vector<std::shared_ptr<Button>> buttons_;
};

}  // namespace kit
