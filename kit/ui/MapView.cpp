/*
 * Draws a flat map without tiles: a land background, a square street grid sized from kStreetStep
 * degrees of longitude with wider avenues and scattered park blocks, then pins with callout text,
 * then the user's dot. pointForCoordinate is the one projection that all drawing uses. It maps
 * longitude linearly across span_ and stretches latitude by 1/cos of the centre latitude. Showing
 * the user location creates a LocationSource, which reports through
 * locationSourceDidUpdateLocation; that method stores the position and forwards it to the map's
 * delegate. The setters for centre, span, annotations and user location each call setNeedsDisplay.
 */
#include "kit/ui/MapView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "kit/foundation/WeakSelf.h"
#include "kit/gfx/Canvas.h"
#include "kit/gfx/Font.h"
#include "kit/gfx/Path.h"
#include "kit/gfx/TextLayout.h"
#include "kit/ui/TapGestureRecognizer.h"

namespace kit {
namespace {

constexpr double kStreetStep = 0.001;  // degrees between streets
constexpr int kAvenueEvery = 5;        // every fifth street is a wide one
constexpr Color kLand = Color::rgb(242, 239, 233);
constexpr Color kStreet = Color::whiteColor();
constexpr Color kPark = Color::rgb(200, 230, 190);
constexpr Color kPinRed = Color::rgb(230, 60, 50);
constexpr Color kUserBlue = Color::rgb(0, 122, 255);
constexpr double kPinHead = 8;
constexpr double kPinStem = 14;

double radians(double degrees) { return degrees * std::numbers::pi / 180; }

}  // namespace

void MapViewDelegate::mapViewDidUpdateUserLocation(MapView&, Coordinate) {}

MapView::MapView(Rect frame) : View(frame) {
  setBackgroundColor(kLand);
  setClipsToBounds(true);
  auto doubleTap = std::make_shared<TapGestureRecognizer>([](GestureRecognizer& recognizer) {
    // The map is found through the recognizer's view at tap time, so the closure captures no
    // pointer to the map.
    if (auto* self = dynamic_cast<MapView*>(recognizer.view())) self->zoomIn();
  });
  doubleTap->setNumberOfTapsRequired(2);
  addGestureRecognizer(doubleTap);
}

void MapView::setCenterCoordinate(Coordinate center) {
  center_ = center;
  setNeedsDisplay();
}

void MapView::setSpan(double degrees) {
  // The clamp makes halving stop at minimumSpan. For example, a span of 0.0008 halves to 0.0004,
  // which is raised to 0.0005.
  span_ = std::max(minimumSpan, degrees);
  setNeedsDisplay();
}

void MapView::addAnnotation(MapAnnotation annotation) {
  annotations_.push_back(std::move(annotation));
  setNeedsDisplay();
}

void MapView::removeAllAnnotations() {
  annotations_.clear();
  setNeedsDisplay();
}

void MapView::setShowsUserLocation(bool shows) {
  if (shows == showsUserLocation_) return;
  showsUserLocation_ = shows;
  if (shows) {
    locationSource_ = std::make_unique<LocationSource>();
    // setDelegate takes a weak_ptr, so the source does not own the map that owns it.
    locationSource_->setDelegate(weakSelf(this));
    locationSource_->startUpdatingLocation();
  } else {
    // Destroying the source stops its updates, because its destructor calls stopUpdatingLocation.
    // The old dot is dropped, so showing the location again waits for a fresh report.
    locationSource_.reset();
    userLocation_.reset();
  }
  setNeedsDisplay();
}

void MapView::locationSourceDidUpdateLocation(LocationSource&, Coordinate location) {
  userLocation_ = location;
  setNeedsDisplay();
  if (const auto delegate = delegate_.lock()) delegate->mapViewDidUpdateUserLocation(*this, location);
}

// Degrees of latitude are taller than degrees of longitude away from the equator.
Point MapView::pointForCoordinate(Coordinate coordinate) const {
  // Example: a 320-point-wide view with span 0.01 gives 32000 points per degree of longitude. At
  // latitude 60 the cosine is 0.5, so a degree of latitude takes 64000 points. The 0.01 floor
  // keeps the division finite near the poles.
  const double pointsPerDegree = bounds().width() / span_;
  const double squeeze = std::max(0.01, std::cos(radians(center_.latitude)));
  // Subtracting makes y grow downward on screen while latitude grows upward.
  return {bounds().width() / 2 + (coordinate.longitude - center_.longitude) * pointsPerDegree,
          bounds().height() / 2 - (coordinate.latitude - center_.latitude) * pointsPerDegree / squeeze};
}

void MapView::zoomIn() {
  if (zoomEnabled_) setSpan(span_ / 2);
}

void MapView::draw(Canvas& canvas) {
  View::draw(canvas);
  drawStreets(canvas);
  for (const auto& annotation : annotations_) drawPin(canvas, annotation);
  if (showsUserLocation_ && userLocation_) {
    const Point dot = pointForCoordinate(*userLocation_);
    canvas.fillCircle(dot, 16, Color::rgb(0, 122, 255, 0.15));
    canvas.fillCircle(dot, 8, Color::whiteColor());
    canvas.fillCircle(dot, 6, kUserBlue);
  }
}

void MapView::drawStreets(Canvas& canvas) const {
  const Rect area = bounds();
  const double pointsPerStep = area.width() / span_ * kStreetStep;
  // At span 0.01 across 320 points, pointsPerStep = 320 / 0.01 × 0.001 = 32. For that width,
  // streets disappear once the span exceeds 0.08 degrees.
  if (pointsPerStep < 4) return;  // too far out for streets to mean anything
  // Grid lines sit at whole multiples of pointsPerStep from the point of coordinate (0,0), which
  // is usually far off-screen. firstColumn and firstRow are the first indices at or before the
  // view's left and top edges. The +2 covers the partial cells at both ends.
  const Point origin = pointForCoordinate({0, 0});
  const auto firstColumn = static_cast<long>(std::floor(-origin.x / pointsPerStep));
  const auto firstRow = static_cast<long>(std::floor(-origin.y / pointsPerStep));
  const long columns = static_cast<long>(area.width() / pointsPerStep) + 2;
  const long rows = static_cast<long>(area.height() / pointsPerStep) + 2;
  for (long row = firstRow; row < firstRow + rows; ++row) {
    for (long column = firstColumn; column < firstColumn + columns; ++column) {
      // A park every few blocks, placed by its block number so it stays put as the map moves.
      if ((row * 7 + column * 3) % 11 == 0) {
        canvas.fillRect(
            {origin.x + column * pointsPerStep, origin.y + row * pointsPerStep, pointsPerStep, pointsPerStep}, kPark);
      }
    }
  }
  for (long column = firstColumn; column < firstColumn + columns; ++column) {
    const double x = origin.x + column * pointsPerStep;
    // Avenues fall on indices that are multiples of five. The C++ remainder of a negative multiple
    // is also zero, so the pattern continues through negative indices.
    canvas.drawLine({x, 0}, {x, area.height()}, kStreet, column % kAvenueEvery == 0 ? 6 : 3);
  }
  for (long row = firstRow; row < firstRow + rows; ++row) {
    const double y = origin.y + row * pointsPerStep;
    canvas.drawLine({0, y}, {area.width(), y}, kStreet, row % kAvenueEvery == 0 ? 6 : 3);
  }
}

void MapView::drawPin(Canvas& canvas, const MapAnnotation& annotation) const {
  const Point tip = pointForCoordinate(annotation.coordinate);
  const Point head{tip.x, tip.y - kPinStem - kPinHead};
  // The pin is drawn upward from its tip, which sits on the coordinate. The centre of the head is
  // kPinStem + kPinHead = 22 points above it.
  canvas.drawLine(tip, head, Color::rgb(90, 90, 90), 2, LineCap::round);
  canvas.fillCircle(head, kPinHead, kPinRed);
  canvas.fillCircle({head.x - 2.5, head.y - 2.5}, 2.5, Color::rgb(255, 255, 255, 0.6));
  std::string text = annotation.title;
  // Title and subtitle are joined by a newline only when both are present. A pin with neither gets
  // no bubble.
  if (!annotation.subtitle.empty()) text += (text.empty() ? "" : "\n") + annotation.subtitle;
  if (text.empty()) return;
  TextLayout callout(text, Font::system(13));
  callout.setAlignment(TextAlignment::center);
  // Text wraps at the view width less 40, but never narrower than 40 points. The 16 taken off is
  // the bubble's 8-point padding on each side, matching the +16 width and the x + 8 used when
  // drawing.
  const double maxWidth = std::max(40.0, bounds().width() - 40);
  const Size size = callout.measure({maxWidth - 16, 0});
  // The bubble's bottom edge is head.y − 8 − 18 + 10 = head.y − 16, which leaves 8 points of gap
  // above the top of the pin head.
  const Rect bubble{head.x - size.width / 2 - 8, head.y - kPinHead - size.height - 18, size.width + 16,
                    size.height + 10};
  canvas.setShadow({0, 1}, 3, Color::rgb(0, 0, 0, 0.3));
  canvas.fillRoundedRect(bubble, 6, Color::whiteColor());
  // The shadow is cleared before the text is drawn, so only the bubble casts one.
  canvas.clearShadow();
  callout.draw(canvas, {bubble.x() + 8, bubble.y() + 5, size.width, size.height});
}

}  // namespace kit
