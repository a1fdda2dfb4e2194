#include "kit/ui/InputAccessoryBar.h"

#include "kit/gfx/Canvas.h"
#include "kit/ui/Button.h"
#include "kit/ui/Label.h"

namespace kit {
namespace {

constexpr double buttonPadding = 12;
constexpr double edgeInset = 4;

}  // namespace

InputAccessoryBar::InputAccessoryBar(double barHeight) : View(Rect{0, 0, 320, barHeight}) {
  setBackgroundColor(Color::rgb(245, 245, 247));
}

std::shared_ptr<Button> InputAccessoryBar::addButton(std::string title, std::function<void()> action) {
  auto button = std::make_shared<Button>();
  button->setTitle(std::move(title));
  button->setTitleColor(Color::rgb(0, 122, 255));
  button->setTitleColor(Color::rgb(0, 122, 255, 0.4), ControlState::highlighted);
  button->setFont(Font::system(16));
  button->addTarget(
      [action = std::move(action)](Control&) {
        if (action) action();
      },
      ControlEvent::touchUpInside);
  buttons_.push_back(button);
  addSubview(button);
  setNeedsLayout();
  return button;
}

void InputAccessoryBar::layoutSubviews() {
  double right = bounds().width() - edgeInset;
  for (auto it = buttons_.rbegin(); it != buttons_.rend(); ++it) {
    double width = (*it)->titleLabel()->sizeThatFits({}).width + 2 * buttonPadding;
    right -= width;
    (*it)->setFrame({right, 0, width, bounds().height()});
  }
}

void InputAccessoryBar::draw(Canvas& canvas) {
  canvas.drawLine({0, 0.25}, {bounds().width(), 0.25}, Color::rgb(200, 200, 200), 0.5);
}

}  // namespace kit
