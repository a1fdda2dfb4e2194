#include "kit/ui/Toast.h"

#include "kit/ui/Animation.h"
#include "kit/ui/Application.h"
#include "kit/ui/Window.h"

namespace kit {

namespace {

ToastPanelStyle toastStyle() {
  ToastPanelStyle style;
  style.font = Font::system(Toast::fontSize);
  style.textColor = Color::whiteColor();
  style.backgroundColor = Color::blackColor().withAlpha(Toast::backgroundOpacity);
  style.cornerRadius = Toast::panelCornerRadius;
  style.padding = Toast::padding;
  style.screenMargin = Toast::screenMargin;
  return style;
}

}  // namespace

Toast::Toast(std::string text) : ToastPanel(std::move(text), toastStyle()) {}

std::shared_ptr<Toast> Toast::show(std::string text) {
  auto window = Application::shared().keyWindow();
  if (!window) return nullptr;
  return show(std::move(text), *window);
}

std::shared_ptr<Toast> Toast::show(std::string text, Window& window) {
  if (auto showing = current(window)) showing->hideNow();

  auto toast = std::make_shared<Toast>(std::move(text));
  toast->placeIn(window, offsetBelowCentre);
  toast->setAlpha(0);
  window.addSubview(toast);
  animate(fadeInSeconds, [&toast] { toast->setAlpha(1); });
  toast->hideAfter(displaySeconds, fadeOutSeconds);
  return toast;
}

std::shared_ptr<Toast> Toast::current(const Window& window) {
  for (const auto& view : window.subviews()) {
    if (auto toast = std::dynamic_pointer_cast<Toast>(view)) return toast;
  }
  return nullptr;
}

}  // namespace kit
