#pragma once

#include <memory>
#include <string>

#include "kit/ui/View.h"

namespace kit {

class Button;
class Label;

// The bar across the top of a presented sheet (pickers, composers): a title between a left and a
// right button, under the status bar. The buttons start hidden.
class ModalTopBar final : public View {
 public:
  static constexpr double height = 64;

  ModalTopBar(double width, std::string title);

  const std::shared_ptr<Label>& titleLabel() const { return title_; }
  const std::shared_ptr<Button>& leftButton() const { return left_; }
  const std::shared_ptr<Button>& rightButton() const { return right_; }

 private:
  std::shared_ptr<Label> title_;
  std::shared_ptr<Button> left_;
  std::shared_ptr<Button> right_;
};

}  // namespace kit
