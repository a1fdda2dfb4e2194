#pragma once

#include <memory>
#include <optional>

namespace kit {

struct Coordinate {
  double latitude = 0;
  double longitude = 0;

  friend bool operator==(const Coordinate&, const Coordinate&) = default;
};

class LocationSource;

class LocationSourceDelegate {
 public:
  virtual ~LocationSourceDelegate() = default;
  virtual void locationSourceDidUpdateLocation(LocationSource& source, Coordinate location);
};

// Where the device is. On this machine nothing measures it: the position is unknown until the
// settings or a test set it, as on a phone that has not located yet. While updating, a source
// reports the known position on the main run loop and then every change. Main thread only.
class LocationSource {
 public:
  static constexpr const char* positionChangedNotification = "kit.LocationSourcePositionChanged";

  LocationSource() = default;
  ~LocationSource();
  LocationSource(const LocationSource&) = delete;
  LocationSource& operator=(const LocationSource&) = delete;

  static std::optional<Coordinate> devicePosition();
  static void setDevicePosition(std::optional<Coordinate> position);

  void setDelegate(std::weak_ptr<LocationSourceDelegate> delegate) { delegate_ = std::move(delegate); }
  void startUpdatingLocation();
  void stopUpdatingLocation();
  bool isUpdating() const { return updating_; }
  // The last position reported to this source.
  std::optional<Coordinate> location() const { return location_; }

 private:
  void report();

  std::weak_ptr<LocationSourceDelegate> delegate_;
  bool updating_ = false;
  std::optional<Coordinate> location_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace kit
