/*
 * Holds the shared glyph set that the bundle images draw with. outlineOf turns each Glyph into an
 * outline on a 24-unit grid, and dotsOf adds filled dots for the parts a stroke cannot show.
 * drawGlyph maps that grid onto a box through onGrid, strokes the outline with round caps and
 * fills any dots in the same colour. squareAround, bounds and centredGlyph place glyphs on a
 * canvas. The two silhouette fillers use the same grid but fill shapes instead of stroking them.
 */
#include "tools/bundle-images/Glyphs.h"

#include <cmath>
#include <numbers>

namespace bundle_images {

namespace {

using kit::Path;
using kit::Point;
constexpr double kPi = std::numbers::pi;
constexpr double kGrid = 24;

// Example: centre (12, 12), radius 7.5, angle 0 gives (19.5, 12). Angles are in radians.
Point onCircle(Point center, double radius, double angle) {
  return {center.x + radius * std::cos(angle), center.y + radius * std::sin(angle)};
}

// An arc on its own, without a line from wherever the path stood.
Path& arcFrom(Path& path, Point center, double radius, double start, double end) {
  // Moving to the arc's start first means no line is drawn from the path's current point.
  // Returning the reference lets calls keep chaining on the same path.
  return path.moveTo(onCircle(center, radius, start)).arc(center, radius, start, end);
}

Path circle(Point center, double radius) {
  // The circle is the ellipse inside its bounding square: centre (12, 8) with radius 4 gives the
  // rect (8, 4, 8, 8).
  return Path::ellipse({center.x - radius, center.y - radius, 2 * radius, 2 * radius});
}

Path personOutline() {
  Path path = circle({12, 8}, 4);
  return path.moveTo({4.5, 20.5})
      .curveTo({4.5, 15.5}, {8, 13.5}, {12, 13.5})
      .curveTo({16, 13.5}, {19.5, 15.5}, {19.5, 20.5});
}

Path childFace() {
  Path path = circle({12, 13}, 8.5);
  // The smile runs from π/6 to 5π/6, the lower part of a radius 3.5 circle centred just below the
  // eyes that dotsOf adds.
  arcFrom(path, {12, 14}, 3.5, kPi / 6, 5 * kPi / 6);
  return path.moveTo({12, 4.5}).curveTo({12, 2.5}, {14.5, 2}, {15, 3.5});
}

Path lock() {
  Path path = Path::roundedRect({5, 10.5, 14, 10.5}, 2);
  // The shackle goes up from (8, 10.5) to (8, 7.5), arcs with radius 4 about (12, 7.5) from π to
  // 2π and ends at (16, 7.5), then comes back down to the body at (16, 10.5).
  path.moveTo({8, 10.5}).lineTo({8, 7.5}).arc({12, 7.5}, 4, kPi, 2 * kPi).lineTo({16, 10.5});
  return path.moveTo({12, 14.5}).lineTo({12, 17});
}

Path phone() {
  Path path = Path::roundedRect({7, 2.5, 10, 19}, 2);
  return path.moveTo({11, 18.5}).lineTo({13, 18.5});
}

Path house() {
  Path path;
  path.moveTo({3, 11}).lineTo({12, 3.5}).lineTo({21, 11});
  path.moveTo({5.5, 9.5}).lineTo({5.5, 20.5}).lineTo({18.5, 20.5}).lineTo({18.5, 9.5});
  return path.moveTo({10, 20.5}).lineTo({10, 15}).lineTo({14, 15}).lineTo({14, 20.5});
}

// A rounded speech balloon with its tail at the lower left, as one outline.
Path balloon() {
  Path path;
  // Corner arcs of radius 4 join the straight sides, and the tail leaves the bottom edge at (12,
  // 17), points to (7.5, 20.5) and returns at (8, 17).
  path.moveTo({7, 4}).lineTo({17, 4}).arc({17, 8}, 4, -kPi / 2, 0).lineTo({21, 13}).arc({17, 13}, 4, 0, kPi / 2);
  path.lineTo({12, 17}).lineTo({7.5, 20.5}).lineTo({8, 17}).lineTo({7, 17}).arc({7, 13}, 4, kPi / 2, kPi);
  return path.lineTo({3, 8}).arc({7, 8}, 4, kPi, 3 * kPi / 2).close();
}

Path sprout() {
  Path path;
  path.moveTo({12, 21}).lineTo({12, 11});
  path.moveTo({12, 13.5}).curveTo({11, 8.5}, {7, 6.5}, {3.5, 7}).curveTo({3.5, 11}, {7, 14}, {12, 13.5});
  path.moveTo({12, 11}).curveTo({12.5, 6}, {16, 3.5}, {20.5, 3.5}).curveTo({20.5, 8.5}, {17, 11.5}, {12, 11});
  return path.moveTo({7, 21}).lineTo({17, 21});
}

Path grid() {
  Path path;
  // Four 7 × 7 tiles span 4 to 11 and 13 to 20 on each axis, which leaves a 2-unit gap between
  // them.
  for (const Point origin : {Point{4, 4}, Point{13, 4}, Point{4, 13}, Point{13, 13}}) {
    path.append(Path::roundedRect({origin.x, origin.y, 7, 7}, 2));
  }
  return path;
}

Path bell() {
  Path path;
  path.moveTo({6, 17}).lineTo({6, 11});
  path.curveTo({6, 7}, {8.7, 4.5}, {12, 4.5}).curveTo({15.3, 4.5}, {18, 7}, {18, 11}).lineTo({18, 17});
  path.moveTo({4, 17}).lineTo({20, 17});
  path.moveTo({10, 19.5}).curveTo({10, 21.5}, {14, 21.5}, {14, 19.5});
  return path.moveTo({12, 2.5}).lineTo({12, 4.5});
}

Path info() {
  Path path = circle({12, 12}, 9);
  return path.moveTo({12, 11}).lineTo({12, 16.5});
}

Path question() {
  Path path = circle({12, 12}, 9);
  return path.moveTo({9.2, 9.5})
      .curveTo({9.2, 7.6}, {10.5, 6.5}, {12, 6.5})
      .curveTo({13.6, 6.5}, {14.8, 7.6}, {14.8, 9.2})
      .curveTo({14.8, 11.5}, {12, 11.6}, {12, 14});
}

Path trash() {
  Path path;
  path.moveTo({4, 6.5}).lineTo({20, 6.5});
  path.moveTo({9.5, 6.5}).lineTo({9.5, 4}).lineTo({14.5, 4}).lineTo({14.5, 6.5});
  path.moveTo({6, 6.5}).lineTo({7, 20.5}).lineTo({17, 20.5}).lineTo({18, 6.5});
  return path.moveTo({10, 10}).lineTo({10, 17}).moveTo({14, 10}).lineTo({14, 17});
}

Path speaker() {
  Path path;
  path.moveTo({3.5, 9}).lineTo({7.5, 9}).lineTo({12.5, 4.5});
  path.lineTo({12.5, 19.5}).lineTo({7.5, 15}).lineTo({3.5, 15}).close();
  arcFrom(path, {12.5, 12}, 4, -kPi / 4, kPi / 4);
  return arcFrom(path, {12.5, 12}, 7.5, -kPi / 4, kPi / 4);
}

Path gear() {
  constexpr int kTeeth = 8;
  constexpr Point kCenter{12, 12};
  Path path;
  for (int tooth = 0; tooth < kTeeth; ++tooth) {
    // The eight teeth are π/4 apart. Each one rises from radius 6.8 at −0.36 rad, runs along
    // radius 9.5 from −0.2 to +0.2, and falls back at +0.36. Only tooth 0 moves to its start; the
    // others join with lines, so the rim is one polygon that close() shuts.
    const double angle = tooth * 2 * kPi / kTeeth;
    const Point rise = onCircle(kCenter, 6.8, angle - 0.36);
    if (tooth == 0) {
      path.moveTo(rise);
    } else {
      path.lineTo(rise);
    }
    path.lineTo(onCircle(kCenter, 9.5, angle - 0.2)).lineTo(onCircle(kCenter, 9.5, angle + 0.2));
    path.lineTo(onCircle(kCenter, 6.8, angle + 0.36));
  }
  path.close();
  // The hub is a separate radius 3 subpath inside the rim.
  return path.append(circle(kCenter, 3));
}

Path photo() {
  Path path = Path::roundedRect({3, 5, 18, 14}, 2);
  return path.moveTo({3.5, 17.5}).lineTo({9, 12.5}).lineTo({12.5, 15.5}).lineTo({15.5, 12.5}).lineTo({20.5, 17});
}

Path share() {
  Path path;
  for (const Point node : {Point{17.5, 5.5}, Point{6.5, 12}, Point{17.5, 18.5}}) path.append(circle(node, 2.6));
  // The connectors start and stop about 2.6 units from the node centres, at the edge of each node
  // circle.
  return path.moveTo({15.2, 6.9}).lineTo({8.8, 10.6}).moveTo({8.8, 13.4}).lineTo({15.2, 17.1});
}

// A circling arrow, open at the top right, its head at the top.
Path refresh() {
  Path path;
  const Point center{12, 12};
  const double radius = 7.5;
  const double end = 1.45 * kPi;
  // The arc sweeps from −π/3 to 1.45π, about 1.78π in all, which leaves the gap at the top right.
  arcFrom(path, center, radius, -kPi / 3, end);
  const Point tip = onCircle(center, radius, end);
  // tip is about (10.8, 4.6). The two arms start 3.2 units left of it, one above and one below,
  // and meet at the tip.
  return path.moveTo({tip.x - 3.2, tip.y - 3.2}).lineTo(tip).lineTo({tip.x - 3.2, tip.y + 3.2});
}

// Four corners pointing outwards: make it bigger.
Path expand() {
  return Path()
      .moveTo({4, 9})
      .lineTo({4, 4})
      .lineTo({9, 4})
      .moveTo({15, 4})
      .lineTo({20, 4})
      .lineTo({20, 9})
      .moveTo({20, 15})
      .lineTo({20, 20})
      .lineTo({15, 20})
      .moveTo({9, 20})
      .lineTo({4, 20})
      .lineTo({4, 15});
}

Path outlineOf(Glyph glyph) {
  switch (glyph) {
    case Glyph::person: return personOutline();
    case Glyph::child: return childFace();
    case Glyph::lock: return lock();
    case Glyph::phone: return phone();
    case Glyph::chevronLeft: return Path().moveTo({16, 4}).lineTo({8, 12}).lineTo({16, 20});
    case Glyph::chevronRight: return Path().moveTo({8, 4}).lineTo({16, 12}).lineTo({8, 20});
    case Glyph::house: return house();
    case Glyph::bubble: return balloon();
    case Glyph::feedback: return balloon().moveTo({7.5, 9}).lineTo({16.5, 9}).moveTo({7.5, 12.5}).lineTo({13, 12.5});
    case Glyph::sprout: return sprout();
    case Glyph::grid: return grid();
    case Glyph::bell: return bell();
    case Glyph::info: return info();
    case Glyph::question: return question();
    case Glyph::trash: return trash();
    case Glyph::speaker: return speaker();
    case Glyph::gear: return gear();
    case Glyph::photo: return photo();
    case Glyph::share: return share();
    case Glyph::plus: return Path().moveTo({12, 5}).lineTo({12, 19}).moveTo({5, 12}).lineTo({19, 12});
    case Glyph::cross: return Path().moveTo({7, 7}).lineTo({17, 17}).moveTo({17, 7}).lineTo({7, 17});
    case Glyph::refresh: return refresh();
    case Glyph::expand: return expand();
  }
  // The empty path is returned for a value that no case matches, so nothing is stroked.
  return {};
}

// Dots that a stroke cannot draw: the point of the "i", of the "?", the eyes, the bubble's
// ellipsis, the sun over the mountains.
Path dotsOf(Glyph glyph) {
  switch (glyph) {
    case Glyph::info: return circle({12, 7.8}, 1.2);
    case Glyph::question: return circle({12, 17.2}, 1.2);
    case Glyph::child: return circle({9, 12}, 1.2).append(circle({15, 12}, 1.2));
    case Glyph::bubble: return circle({8, 10.5}, 1.2).append(circle({12, 10.5}, 1.2)).append(circle({16, 10.5}, 1.2));
    case Glyph::photo: return circle({8.5, 9.5}, 1.6);
    // Glyphs without dots get an empty path, and drawGlyph then skips the fill.
    default: return {};
  }
}

// Runs `draw` with the 24-unit grid mapped onto `box`.
template <typename Draw>
void onGrid(kit::Canvas& canvas, kit::Rect box, Draw draw) {
  canvas.save();
  canvas.translate(box.x(), box.y());
  // Example: a 22-point box at (17, 7) moves the origin to (17, 7) and scales both axes by 22 /
  // 24.
  canvas.scaleBy(box.width() / kGrid, box.height() / kGrid);
  draw();
  canvas.restore();
}

}  // namespace

void drawGlyph(kit::Canvas& canvas, Glyph glyph, kit::Rect box, kit::Color color, double lineWidth) {
  // The outline and the dots are drawn inside one grid mapping, so they line up.
  onGrid(canvas, box, [&] {
    canvas.strokePath(outlineOf(glyph), color, lineWidth, kit::LineCap::round);
    if (const Path dots = dotsOf(glyph); !dots.isEmpty()) canvas.fillPath(dots, color);
  });
}

kit::Rect squareAround(kit::Point center, double side) {
  // Example: centre (15, 15) with side 24 gives (3, 3, 24, 24). The square can reach past the
  // canvas when side is larger than the canvas.
  return {center.x - side / 2, center.y - side / 2, side, side};
}

kit::Rect bounds(const kit::Canvas& canvas) { return {{0, 0}, canvas.size()}; }

std::function<void(kit::Canvas&)> centredGlyph(Glyph glyph, double side, kit::Color color, double lineWidth) {
  return [=](kit::Canvas& canvas) {
    // The square is centred on the canvas whatever the canvas's shape, so non-square images such
    // as the 13 × 18 phone mark get a square grid.
    drawGlyph(canvas, glyph, squareAround(bounds(canvas).center(), side), color, lineWidth);
  };
}

void fillPersonSilhouette(kit::Canvas& canvas, kit::Rect box, kit::Color color) {
  onGrid(canvas, box, [&] {
    Path body;
    // The body starts at the grid's bottom edge (y = 24) and curves up to the shoulders at 14.5.
    // close() shuts it along that bottom edge.
    body.moveTo({3.5, 24}).curveTo({3.5, 17}, {7.5, 14.5}, {12, 14.5});
    body.curveTo({16.5, 14.5}, {20.5, 17}, {20.5, 24}).close();
    // The head circle is appended to the body path, so both are filled in a single call.
    canvas.fillPath(body.append(circle({12, 8.5}, 4.8)), color);
  });
}

void fillLongHair(kit::Canvas& canvas, kit::Rect box, kit::Color color) {
  onGrid(canvas, box, [&] {
    // Two corners use radius 7.4, half of the 14.8 width, which rounds them fully; the other two
    // use 2.5.
    canvas.fillPath(Path::roundedRect({4.6, 2.2, 14.8, 15.8}, kit::CornerRadii{7.4, 7.4, 2.5, 2.5}), color);
  });
}

}  // namespace bundle_images
