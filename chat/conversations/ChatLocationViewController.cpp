/*
 * Replaces the kit map screen's back button with the application's own image. Tapping it pops the
 * screen from its navigation stack.
 */
#include "chat/conversations/ChatLocationViewController.h"

#include <memory>

#include "kit/gfx/Image.h"
#include "kit/ui/BarButtonItem.h"
#include "kit/ui/Button.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/NavigationItem.h"

void ChatLocationViewController::viewDidLoad() {
  services::LocationViewController::viewDidLoad();
  auto back = std::make_shared<kit::Button>(kit::Rect{0, 0, 30, 15});
  back->setImage(kit::Image::named("pmr_back"));
  // The 15-point right inset keeps the image in the left half of the 30-point-wide button.
  back->setImageEdgeInsets({0, 0, 0, 15});
  // shared_from_this needs the controller to be owned by a shared_ptr by the time viewDidLoad
  // runs.
  back->addTarget(std::static_pointer_cast<ChatLocationViewController>(shared_from_this()),
                  &ChatLocationViewController::goBack, kit::ControlEvent::touchUpInside);
  navigationItem()->setLeftBarButtonItem(kit::BarButtonItem::withCustomView(back));
}

void ChatLocationViewController::goBack() {
  if (const auto navigation = navigationController()) navigation->popViewController(true);
}
