#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "kit/ui/BarItem.h"

namespace kit {

class View;

// plain: the regular title; done: the bold title of a confirming button.
enum class BarButtonItemStyle { plain, done };

// A button of a navigation bar: a title, an image, or a view of the screen's own, with an action
// run when it is tapped (custom views handle their own touches).
class BarButtonItem : public BarItem, public std::enable_shared_from_this<BarButtonItem> {
 public:
  using Action = std::function<void(BarButtonItem&)>;

  BarButtonItem() = default;

  static std::shared_ptr<BarButtonItem> withTitle(std::string title, BarButtonItemStyle style, Action action);
  static std::shared_ptr<BarButtonItem> withImage(std::shared_ptr<Image> image, BarButtonItemStyle style,
                                                  Action action);
  static std::shared_ptr<BarButtonItem> withCustomView(std::shared_ptr<View> view);
  // Target-action: the target is held weakly; once it is gone the tap does nothing.
  template <class T>
  static std::shared_ptr<BarButtonItem> withTitle(std::string title, BarButtonItemStyle style,
                                                  const std::shared_ptr<T>& target, void (T::*action)()) {
    return withTitle(std::move(title), style, bind(target, action));
  }
  template <class T>
  static std::shared_ptr<BarButtonItem> withImage(std::shared_ptr<Image> image, BarButtonItemStyle style,
                                                  const std::shared_ptr<T>& target, void (T::*action)()) {
    return withImage(std::move(image), style, bind(target, action));
  }

  BarButtonItemStyle style() const { return style_; }
  void setStyle(BarButtonItemStyle style);
  const std::shared_ptr<View>& customView() const { return customView_; }
  void setCustomView(std::shared_ptr<View> view);
  // The colour of the title or image; unset: the bar's tint.
  const std::optional<Color>& tintColor() const { return tintColor_; }
  void setTintColor(std::optional<Color> color);

  void setAction(Action action) { action_ = std::move(action); }
  template <class T>
  void setTarget(const std::shared_ptr<T>& target, void (T::*action)()) {
    action_ = bind(target, action);
  }
  // What a tap does: runs the action.
  void sendAction();

 private:
  template <class T>
  static Action bind(const std::shared_ptr<T>& target, void (T::*action)()) {
    std::weak_ptr<T> weak = target;
    return [weak, action](BarButtonItem&) {
      if (auto t = weak.lock()) ((*t).*action)();
    };
  }

  BarButtonItemStyle style_ = BarButtonItemStyle::plain;
  std::shared_ptr<View> customView_;
  std::optional<Color> tintColor_;
  Action action_;
};

}  // namespace kit
