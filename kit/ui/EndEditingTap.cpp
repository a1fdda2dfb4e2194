#include "kit/ui/EndEditingTap.h"

#include "kit/ui/View.h"
#include "kit/ui/Window.h"

namespace kit {

EndEditingTap::EndEditingTap()
    : TapGestureRecognizer([](GestureRecognizer& tap) {
        if (View* view = tap.view()) view->endEditing(true);
      }) {
  setCancelsTouchesInView(false);
  setDelaysTouchesEnded(false);
}

void EndEditingTap::install(const std::shared_ptr<View>& view) {
  view->addGestureRecognizer(std::shared_ptr<EndEditingTap>(new EndEditingTap()));
}

void EndEditingTap::touchesBegan(const Touches& touches) {
  const Window* window = view() ? view()->window() : nullptr;
  if (!window || !window->isKeyboardVisible()) {
    setState(GestureRecognizerState::failed);
    return;
  }
  TapGestureRecognizer::touchesBegan(touches);
}

}  // namespace kit
