/*
 * Sets up the map screen in one of two modes chosen by the constructor. A shown place gets a
 * centred pin and no send button. In sending mode the screen adds the button and starts tracking
 * the user, and each position update re-centres the map and enables the button.
 */
#include "services/chatkit/LocationViewController.h"

#include <utility>

#include "kit/foundation/LocalizedStrings.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/NavigationItem.h"

namespace services {

LocationViewController::LocationViewController(kit::Coordinate coordinate, std::string address)
    : shown_(coordinate), address_(std::move(address)) {}

LocationViewController::LocationViewController(SendAction sendAction) : sendAction_(std::move(sendAction)) {}

void LocationViewController::viewDidLoad() {
  kit::ViewController::viewDidLoad();
  setTitle(kit::localizedString("location.messageType"));
  const auto root = view();
  mapView_ = std::make_shared<kit::MapView>(root->bounds());
  mapView_->setZoomEnabled(true);
  // The cast from shared_from_this requires the screen to be owned by a shared pointer.
  mapView_->setDelegate(std::dynamic_pointer_cast<kit::MapViewDelegate>(shared_from_this()));
  root->addSubview(mapView_);
  if (shown_) {
    mapView_->setCenterCoordinate(*shown_);
    mapView_->addAnnotation({*shown_, address_, {}});
    return;
  }
  sendItem_ = kit::BarButtonItem::withTitle(kit::localizedString("send"), kit::BarButtonItemStyle::plain,
                                            std::static_pointer_cast<LocationViewController>(shared_from_this()),
                                            &LocationViewController::sendLocation);
  // The position may already be known when the view loads; if not, the first update enables the
  // button.
  sendItem_->setEnabled(mapView_->userLocation().has_value());
  navigationItem()->setRightBarButtonItem(sendItem_);
  mapView_->setShowsUserLocation(true);
}

void LocationViewController::mapViewDidUpdateUserLocation(kit::MapView& mapView, kit::Coordinate location) {
  // A shown place keeps its centre; only the sending mode follows the user.
  if (!isSending()) return;
  mapView.setCenterCoordinate(location);
  if (sendItem_) sendItem_->setEnabled(true);
}

void LocationViewController::sendLocation() {
  const auto location = mapView_ ? mapView_->userLocation() : std::nullopt;
  if (!location) return;
  if (sendAction_) sendAction_(*location);
  if (const auto navigation = navigationController()) navigation->popViewController(true);
}

}  // namespace services
