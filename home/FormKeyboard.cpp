#include "home/FormKeyboard.h"

#include "kit/ui/TapGestureRecognizer.h"
#include "kit/ui/View.h"

void hideKeyboardOnTap(const std::shared_ptr<kit::View>& view) {
  auto tap =
      std::make_shared<kit::TapGestureRecognizer>([weak = std::weak_ptr<kit::View>(view)](kit::GestureRecognizer&) {
        if (auto form = weak.lock()) form->endEditing(true);
      });
  tap->setCancelsTouchesInView(false);
  view->addGestureRecognizer(tap);
}
