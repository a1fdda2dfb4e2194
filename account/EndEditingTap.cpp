#include "account/EndEditingTap.h"

#include "kit/ui/View.h"
#include "kit/ui/Window.h"

EndEditingTap::EndEditingTap()
    : kit::TapGestureRecognizer([](kit::GestureRecognizer& tap) {
        if (kit::View* view = tap.view()) view->endEditing(true);
      }) {
  setCancelsTouchesInView(false);
  setDelaysTouchesEnded(false);
}

void EndEditingTap::install(const std::shared_ptr<kit::View>& view) {
  view->addGestureRecognizer(std::shared_ptr<EndEditingTap>(new EndEditingTap()));
}

void EndEditingTap::touchesBegan(const kit::Touches& touches) {
  const kit::Window* window = view() ? view()->window() : nullptr;
  if (!window || !window->isKeyboardVisible()) {
    setState(kit::GestureRecognizerState::failed);
    return;
  }
  kit::TapGestureRecognizer::touchesBegan(touches);
}
