#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/ui/View.h"

namespace kit {

class Button;
class Window;

struct EditMenuItem {
  std::string title;
  std::function<void()> action;
};

// The edit menu (copy, delete...): a dark bar of items over the window with an arrow pointing at
// a rectangle, above it when there is room and below it otherwise. Choosing an item dismisses
// the menu and runs the item's action; a touch anywhere else only dismisses it. One menu at a
// time: showing another dismisses the first.
class EditMenu : public View {
 public:
  static constexpr double barHeight = 36;
  static constexpr double arrowHeight = 8;

  // `targetRect` is in `view`'s coordinates; `view` must be in a window. Answers the menu shown.
  static std::shared_ptr<EditMenu> show(std::vector<EditMenuItem> items, Rect targetRect, View& view);
  // The menu shown in a window, if any.
  static std::shared_ptr<EditMenu> shownIn(const Window& window);

  void dismiss();

  const Rect& barFrame() const { return barFrame_; }
  bool pointsDown() const { return pointsDown_; }
  const std::vector<std::shared_ptr<Button>>& buttons() const { return buttons_; }

  // Public for make_shared; use show().
  EditMenu(std::vector<EditMenuItem> items, Rect windowBounds);

  void touchesEnded(const Touches& touches) override;
  void draw(Canvas& canvas) override;

 private:
  void place(Rect target);
  void choose(std::size_t index);

  std::vector<EditMenuItem> items_;
  std::vector<std::shared_ptr<Button>> buttons_;
  Rect barFrame_;
  double arrowX_ = 0;
  bool pointsDown_ = true;
};

}  // namespace kit
