#include "kit/ui/EditMenu.h"

#include <algorithm>

#include "kit/gfx/Canvas.h"
#include "kit/ui/Button.h"
#include "kit/ui/Label.h"
#include "kit/ui/Window.h"

namespace kit {
namespace {

constexpr double itemPadding = 12;
constexpr double screenMargin = 8;
constexpr double statusBarHeight = 20;
constexpr double barCornerRadius = 6;
constexpr Color barColor = Color::rgb(30, 30, 30, 0.92);

}  // namespace

EditMenu::EditMenu(std::vector<EditMenuItem> items, Rect windowBounds) : View(windowBounds), items_(std::move(items)) {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    auto button = std::make_shared<Button>();
    button->setTitle(items_[i].title);
    button->setTitleColor(Color::whiteColor());
    button->setTitleColor(Color::white(0.6), ControlState::highlighted);
    button->setFont(Font::system(14));
    button->addTarget([this, i](Control&) { choose(i); }, ControlEvent::touchUpInside, this);
    buttons_.push_back(button);
    addSubview(button);
  }
}

std::shared_ptr<EditMenu> EditMenu::show(std::vector<EditMenuItem> items, Rect targetRect, View& view) {
  Window* window = view.window();
  if (!window) return nullptr;
  if (auto shown = shownIn(*window)) shown->dismiss();
  auto menu = std::make_shared<EditMenu>(std::move(items), window->bounds());
  menu->place(view.convertRectToView(targetRect, nullptr));
  window->addSubview(menu);
  return menu;
}

std::shared_ptr<EditMenu> EditMenu::shownIn(const Window& window) {
  for (const auto& subview : window.subviews()) {
    if (auto menu = std::dynamic_pointer_cast<EditMenu>(subview)) return menu;
  }
  return nullptr;
}

void EditMenu::place(Rect target) {
  double width = 0;
  std::vector<double> widths;
  for (const auto& button : buttons_) {
    widths.push_back(button->titleLabel()->sizeThatFits({}).width + 2 * itemPadding);
    width += widths.back();
  }
  const Rect& screen = bounds();
  width = std::min(width, screen.width() - 2 * screenMargin);
  double x = std::clamp(target.midX() - width / 2, screenMargin, screen.width() - screenMargin - width);
  pointsDown_ = target.minY() - barHeight - arrowHeight >= statusBarHeight;
  double y =
      pointsDown_ ? target.minY() - arrowHeight - barHeight : std::min(target.maxY(), screen.height()) + arrowHeight;
  barFrame_ = {x, y, width, barHeight};
  arrowX_ = std::clamp(target.midX(), x + barCornerRadius + arrowHeight, x + width - barCornerRadius - arrowHeight);
  double left = x;
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    buttons_[i]->setFrame({left, y, widths[i], barHeight});
    left += widths[i];
  }
  setNeedsDisplay();
}

void EditMenu::choose(std::size_t index) {
  // Gone first, so an action that shows another menu keeps it.
  auto keepAlive = shared_from_this();
  auto action = items_[index].action;
  dismiss();
  if (action) action();
}

void EditMenu::dismiss() { removeFromSuperview(); }

void EditMenu::touchesEnded(const Touches&) { dismiss(); }

void EditMenu::draw(Canvas& canvas) {
  Path shape = Path::roundedRect(barFrame_, barCornerRadius);
  double tipY = pointsDown_ ? barFrame_.maxY() + arrowHeight : barFrame_.minY() - arrowHeight;
  double baseY = pointsDown_ ? barFrame_.maxY() : barFrame_.minY();
  Path arrow;
  arrow.moveTo({arrowX_ - arrowHeight, baseY}).lineTo({arrowX_, tipY}).lineTo({arrowX_ + arrowHeight, baseY}).close();
  canvas.fillPath(shape, barColor);
  canvas.fillPath(arrow, barColor);
  for (std::size_t i = 1; i < buttons_.size(); ++i) {
    double x = buttons_[i]->frame().minX();
    canvas.drawLine({x, barFrame_.minY() + 6}, {x, barFrame_.maxY() - 6}, Color::white(1, 0.3));
  }
}

}  // namespace kit
