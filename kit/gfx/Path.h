#pragma once

#include <vector>

#include "kit/gfx/Geometry.h"

namespace kit {

// Radii of the four corners of a rounded rectangle, in points.
struct CornerRadii {
  double topLeft = 0;
  double topRight = 0;
  double bottomRight = 0;
  double bottomLeft = 0;

  static constexpr CornerRadii all(double r) { return {r, r, r, r}; }
  friend bool operator==(const CornerRadii&, const CornerRadii&) = default;
};

// A shape in points made of straight lines, arcs and curves, filled or stroked by a Canvas.
class Path {
 public:
  static Path rect(Rect r);
  static Path roundedRect(Rect r, double radius);
  static Path roundedRect(Rect r, CornerRadii radii);
  static Path ellipse(Rect r);

  Path& moveTo(Point p);
  Path& lineTo(Point p);
  Path& curveTo(Point control1, Point control2, Point end);
  // Angles in radians from the x axis; clockwise on screen (y down) as the platform draws.
  Path& arc(Point center, double radius, double startAngle, double endAngle, bool clockwise = true);
  Path& close();
  Path& append(const Path& other);

  bool isEmpty() const { return elements_.empty(); }

  enum class Verb { move, line, curve, arc, close };
  struct Element {
    Verb verb;
    Point points[3];  // move/line: [0]; curve: controls then end; arc: [0] is the centre
    double radius = 0;
    double startAngle = 0;
    double endAngle = 0;
    bool clockwise = true;
  };
  const std::vector<Element>& elements() const { return elements_; }

 private:
  std::vector<Element> elements_;
};

}  // namespace kit
