#pragma once

#include <memory>

namespace kit {

class View;
class Window;

// What a window shows at its root: a view controller plugs in by implementing this, so the
// window needs no knowledge of controllers. The window calls the appearance hooks when the
// content becomes or stops being its root.
class RootContent {
 public:
  virtual ~RootContent() = default;

  // The view placed at the bottom of the window, sized to its bounds.
  virtual std::shared_ptr<View> rootView() = 0;

  virtual void rootWillAppear(Window& window) { (void)window; }
  virtual void rootDidAppear(Window& window) { (void)window; }
  virtual void rootWillDisappear(Window& window) { (void)window; }
  virtual void rootDidDisappear(Window& window) { (void)window; }
};

}  // namespace kit
