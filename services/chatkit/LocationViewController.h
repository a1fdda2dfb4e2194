#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "kit/ui/BarButtonItem.h"
#include "kit/ui/LocationSource.h"
#include "kit/ui/MapView.h"
#include "kit/ui/ViewController.h"

namespace services {

// The conversation's map screen. Made for a location it shows that place with a pin; made for
// sending, it follows the user's position and its send button (enabled once a position is known)
// hands that position on and goes back. Subclasses add to viewDidLoad after calling the base.
class LocationViewController : public kit::ViewController, public kit::MapViewDelegate {
 public:
  using SendAction = std::function<void(kit::Coordinate coordinate)>;

  // Showing a place.
  LocationViewController(kit::Coordinate coordinate, std::string address);
  // Sending the user's position.
  explicit LocationViewController(SendAction sendAction);

  bool isSending() const { return !shown_.has_value(); }
  const std::optional<kit::Coordinate>& shownCoordinate() const { return shown_; }
  const std::shared_ptr<kit::MapView>& mapView() const { return mapView_; }
  const std::shared_ptr<kit::BarButtonItem>& sendItem() const { return sendItem_; }

  void viewDidLoad() override;
  void mapViewDidUpdateUserLocation(kit::MapView& mapView, kit::Coordinate location) override;

  // Hands the position on and goes back; nothing before a position is known.
  void sendLocation();

 private:
  std::optional<kit::Coordinate> shown_;
  std::string address_;
  SendAction sendAction_;
  std::shared_ptr<kit::MapView> mapView_;
  std::shared_ptr<kit::BarButtonItem> sendItem_;
};

}  // namespace services
