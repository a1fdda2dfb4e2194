/*
 * Builds the bar's fixed layout once, in the constructor: a strip for the status bar, then a title
 * label between two equal-width buttons, then a half-point hairline along the bottom edge. Both
 * buttons get one style from barButton and start hidden; callers unhide the ones they use.
 */
#include "kit/ui/ModalTopBar.h"

#include <utility>

#include "kit/gfx/Font.h"
#include "kit/ui/Button.h"
#include "kit/ui/Label.h"
#include "kit/ui/Window.h"

namespace kit {
namespace {

constexpr double kButtonWidth = 70;
constexpr Color kBarTint = Color::rgb(0, 122, 255);

std::shared_ptr<Button> barButton(Rect frame) {
  auto button = std::make_shared<Button>(frame);
  button->setFont(Font::system(16));
  button->setTitleColor(kBarTint);
  button->setTitleColor(Color::lightGrayColor(), ControlState::disabled);
  button->setHidden(true);
  return button;
}

}  // namespace

ModalTopBar::ModalTopBar(double width, std::string title) : View(Rect{0, 0, width, height}) {
  setBackgroundColor(Color::rgb(248, 248, 248));
  const double barTop = Window::statusBarHeight;
  // The buttons and title fill whatever is below the status bar. For example, if the status bar is
  // 20 points tall, they get 44 of the 64.
  const double barHeight = height - barTop;
  // The title is inset by one button width on each side, so it stays centred whichever buttons are
  // showing. On a 320-point bar it is 180 wide.
  title_ = std::make_shared<Label>(Rect{kButtonWidth, barTop, width - 2 * kButtonWidth, barHeight});
  title_->setFont(Font::bold(17));
  title_->setTextAlignment(TextAlignment::center);
  title_->setText(std::move(title));
  addSubview(title_);
  left_ = barButton({0, barTop, kButtonWidth, barHeight});
  addSubview(left_);
  right_ = barButton({width - kButtonWidth, barTop, kButtonWidth, barHeight});
  addSubview(right_);
  auto hairline = std::make_shared<View>(Rect{0, height - 0.5, width, 0.5});
  hairline->setBackgroundColor(Color::rgb(178, 178, 178));
  addSubview(hairline);
}

}  // namespace kit
