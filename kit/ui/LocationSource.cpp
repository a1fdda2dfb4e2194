/*
 * Holds one device position in a function-local static that every LocationSource shares, and lets
 * the sources that are updating hear about it. setDevicePosition stores the value and posts
 * positionChangedNotification. Each updating source observes that notification and reports, and it
 * also queues one report on the main run loop when it starts. A report made while the position is
 * unknown does nothing, so delegates only ever receive real coordinates.
 */
#include "kit/ui/LocationSource.h"

#include "kit/foundation/MainThread.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/RunLoop.h"

namespace kit {
namespace {

// The position lives in a function-local static, so it exists on first use whatever the static
// initialisation order is.
std::optional<Coordinate>& knownPosition() {
  static std::optional<Coordinate> position;
  return position;
}

}  // namespace

void LocationSourceDelegate::locationSourceDidUpdateLocation(LocationSource&, Coordinate) {}

LocationSource::~LocationSource() { stopUpdatingLocation(); }

std::optional<Coordinate> LocationSource::devicePosition() {
  assertMainThread("LocationSource::devicePosition");
  return knownPosition();
}

void LocationSource::setDevicePosition(std::optional<Coordinate> position) {
  assertMainThread("LocationSource::setDevicePosition");
  knownPosition() = position;
  NotificationCenter::defaultCenter().post(positionChangedNotification);
}

void LocationSource::startUpdatingLocation() {
  assertMainThread("LocationSource::startUpdatingLocation");
  if (updating_) return;
  updating_ = true;
  NotificationCenter::defaultCenter().addObserver(this, positionChangedNotification,
                                                  [this](const Notification&) { report(); });
  // The first report comes after the call returns, as a real fix would.
  RunLoop::main().post([this, alive = std::weak_ptr<bool>(alive_)] {
    if (alive.lock() && updating_) report();
  });
}

void LocationSource::stopUpdatingLocation() {
  if (!updating_) return;
  updating_ = false;
  NotificationCenter::defaultCenter().removeObserver(this);
}

void LocationSource::report() {
  const auto position = knownPosition();
  if (!position) return;
  location_ = position;
  if (const auto delegate = delegate_.lock()) delegate->locationSourceDidUpdateLocation(*this, *position);
}

}  // namespace kit
