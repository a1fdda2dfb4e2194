#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/foundation/Data.h"
#include "kit/foundation/Result.h"
#include "kit/gfx/CairoHandles.h"
#include "kit/gfx/Color.h"
#include "kit/gfx/ContentMode.h"
#include "kit/gfx/Geometry.h"
#include "kit/gfx/Path.h"

namespace kit {

class Image;
class TextLayout;

enum class LineCap { butt, round, square };

// Pixels that someone else owns and a canvas may draw in: rows of 32-bit words, `stride` bytes
// apart, taken as Cairo's ARGB32. The owner keeps them alive as long as the canvas.
struct BorrowedPixels {
  std::uint8_t* data = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;
};

// A colour at a place along a gradient, from 0 (its start) to 1 (its end).
struct GradientStop {
  double location = 0;
  Color color;
};

// A transparent bitmap of a size in points at a scale (pixels per point) to draw on through
// Cairo, in points. save() and restore() keep the transform, the clip, the alpha and the shadow.
class Canvas {
 public:
  explicit Canvas(Size size, double scale = 2);
  // Draws in `pixels`, which must be the size in pixels that `size` at `scale` takes.
  Canvas(Size size, double scale, BorrowedPixels pixels);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  Size size() const { return size_; }
  double scale() const { return scale_; }
  int pixelWidth() const;
  int pixelHeight() const;

  // Fills the whole bitmap (ignoring clip, transform, alpha and shadow).
  void clear(Color color = Color::clearColor());

  void save();
  void restore();

  void translate(double dx, double dy);
  void scaleBy(double sx, double sy);
  void rotate(double radians);
  void concat(const AffineTransform& transform);
  // The current transform from points to points (the scale to pixels left out).
  AffineTransform transform() const;

  // Multiplies everything drawn afterwards; it compounds with the alpha already set.
  void setAlpha(double alpha);
  double alpha() const;

  // A shadow under what is drawn afterwards; blur is a radius in points, approximated.
  void setShadow(Size offset, double blur, Color color);
  void clearShadow();
  // Draws what `draw` draws as one layer, as a view's layer is shown: the shadow set is cast by
  // the layer as a whole rather than by each thing in it, and the alpha set fades it as one.
  void drawLayer(const std::function<void()>& draw);

  void clipToRect(Rect rect);
  void clipToRoundedRect(Rect rect, double radius);
  void clipToRoundedRect(Rect rect, CornerRadii radii);
  void clipToPath(const Path& path);

  void fillRect(Rect rect, Color color);
  void strokeRect(Rect rect, Color color, double lineWidth = 1);
  void fillRoundedRect(Rect rect, double radius, Color color);
  void fillRoundedRect(Rect rect, CornerRadii radii, Color color);
  void strokeRoundedRect(Rect rect, double radius, Color color, double lineWidth = 1);
  void strokeRoundedRect(Rect rect, CornerRadii radii, Color color, double lineWidth = 1);
  void fillEllipse(Rect rect, Color color);
  void strokeEllipse(Rect rect, Color color, double lineWidth = 1);
  void fillCircle(Point center, double radius, Color color);
  void strokeCircle(Point center, double radius, Color color, double lineWidth = 1);
  void drawLine(Point from, Point to, Color color, double lineWidth = 1, LineCap cap = LineCap::butt);
  void fillPath(const Path& path, Color color);
  // dashes: lengths of dashes and gaps in points, empty for a solid line.
  void strokePath(const Path& path, Color color, double lineWidth = 1, LineCap cap = LineCap::butt,
                  const std::vector<double>& dashes = {});

  // Fills with colours blending along the line from `start` to `end` (points), the stops in order;
  // before the start and past the end the end colours continue.
  void fillLinearGradient(const Path& path, Point start, Point end, const std::vector<GradientStop>& stops);

  // Draws an image placed in rect by the content mode (a stretchable image drawn to fill is
  // drawn as nine patches); the unscaled modes and aspect fill are clipped to rect.
  void drawImage(const Image& image, Rect rect, ContentMode mode = ContentMode::scaleToFill);
  // Draws a text as TextLayout::draw does.
  void drawText(const TextLayout& layout, Rect rect);

  // The bitmap as PNG (file or bytes) and as an Image of the same scale.
  Data pngData();
  Result<void> writePng(const std::string& path);
  std::shared_ptr<Image> snapshot();

  // Unpremultiplied colour of a pixel (pixel coordinates), and of the pixel under a point.
  Color pixel(int x, int y);
  Color colorAt(Point point);

  // The raw bitmap, Cairo's ARGB32 (premultiplied, native-endian), for hosts that show it.
  const std::uint8_t* pixelData();
  int stride() const;

  // The Cairo context in points, for kit drawing code (text, HTML).
  cairo_t* context() const { return context_.get(); }

 private:
  struct State {
    double alpha = 1;
    bool hasShadow = false;
    Size shadowOffset;
    double shadowBlur = 0;
    Color shadowColor;
  };
  Canvas(Size size, double scale, CairoSurfaceHandle surface);
  template <typename Draw>
  void withShadow(Draw draw);
  void paintShadowOf(cairo_pattern_t* drawn, double alpha);
  void setSource(Color color);
  void addPath(const Path& path);

  Size size_;
  double scale_;
  CairoSurfaceHandle surface_;
  CairoContextHandle context_;
  State state_;
  std::vector<State> saved_;
};

}  // namespace kit
