#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/ui/LocationSource.h"
#include "kit/ui/View.h"

namespace kit {

class MapView;

struct MapAnnotation {
  Coordinate coordinate;
  std::string title;  // the address, shown above the pin
  std::string subtitle;
};

class MapViewDelegate {
 public:
  virtual ~MapViewDelegate() = default;
  virtual void mapViewDidUpdateUserLocation(MapView& mapView, Coordinate location);
};

// A plain drawn map (blocks between streets, no tiles from anywhere) around a centre
// coordinate, with pins and their address text, and the device's position as a blue dot when
// asked to show it. A double tap zooms in when zooming is on.
class MapView final : public View, public LocationSourceDelegate {
 public:
  static constexpr double defaultSpan = 0.01;  // degrees of longitude across the view
  static constexpr double minimumSpan = 0.0005;

  explicit MapView(Rect frame);

  Coordinate centerCoordinate() const { return center_; }
  void setCenterCoordinate(Coordinate center);
  double span() const { return span_; }
  void setSpan(double degrees);

  void addAnnotation(MapAnnotation annotation);
  void removeAllAnnotations();
  const std::vector<MapAnnotation>& annotations() const { return annotations_; }

  bool showsUserLocation() const { return showsUserLocation_; }
  void setShowsUserLocation(bool shows);
  // The device's position once located; nothing before.
  std::optional<Coordinate> userLocation() const { return userLocation_; }

  bool isZoomEnabled() const { return zoomEnabled_; }
  void setZoomEnabled(bool enabled) { zoomEnabled_ = enabled; }

  void setDelegate(std::weak_ptr<MapViewDelegate> delegate) { delegate_ = std::move(delegate); }

  // Where a coordinate falls in this view.
  Point pointForCoordinate(Coordinate coordinate) const;

  void draw(Canvas& canvas) override;
  void locationSourceDidUpdateLocation(LocationSource& source, Coordinate location) override;

 private:
  void drawStreets(Canvas& canvas) const;
  void drawPin(Canvas& canvas, const MapAnnotation& annotation) const;
  void zoomIn();

  Coordinate center_;
  double span_ = defaultSpan;
  std::vector<MapAnnotation> annotations_;
  bool showsUserLocation_ = false;
  bool zoomEnabled_ = true;
  std::optional<Coordinate> userLocation_;
  std::unique_ptr<LocationSource> locationSource_;
  std::weak_ptr<MapViewDelegate> delegate_;
};

}  // namespace kit
