#include "kit/gfx/ImagePainter.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "kit/gfx/Image.h"

namespace kit {

namespace {

// Paints a whole surface of a pixel size stretched onto `target`, cut to `clip`. Bilinear
// sampling: whole images are reduced first so they never shrink below half (reducedSurface).
void paintSurface(cairo_t* context, cairo_surface_t* surface, Size pixels, Rect target, Rect clip, double alpha) {
  if (target.isEmpty() || clip.isEmpty() || pixels.width <= 0 || pixels.height <= 0) return;
  cairo_save(context);
  cairo_rectangle(context, clip.x(), clip.y(), clip.width(), clip.height());
  cairo_clip(context);
  cairo_translate(context, target.x(), target.y());
  cairo_scale(context, target.width() / pixels.width, target.height() / pixels.height);
  cairo_set_source_surface(context, surface, 0, 0);
  cairo_pattern_t* pattern = cairo_get_source(context);
  // Stretched edges keep the edge pixels' colour instead of fading into transparency.
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
  cairo_pattern_set_filter(pattern, CAIRO_FILTER_BILINEAR);
  if (alpha >= 1) {
    cairo_paint(context);
  } else {
    cairo_paint_with_alpha(context, alpha);
  }
  cairo_restore(context);
}

// Paints the part `source` (points of the image) stretched onto `target`. The part is cut out
// as its own surface, so sampling at its edges never reaches the pixels beside it: a
// stretched middle must not pick up the colour of its caps.
void paintPatch(cairo_t* context, const Image& image, Rect source, Rect target, double alpha) {
  if (target.isEmpty() || source.isEmpty()) return;
  const double scale = image.scale();
  const Rect pixels{source.x() * scale, source.y() * scale, source.width() * scale, source.height() * scale};
  CairoSurfaceHandle part(
      cairo_surface_create_for_rectangle(image.surface(), pixels.x(), pixels.y(), pixels.width(), pixels.height()));
  paintSurface(context, part.get(), pixels.size, target, target, alpha);
}

// How many times to halve the image so that it is shrunk by at most half when drawn onto
// `target` in the current transform.
int halvingsFor(cairo_t* context, const Image& image, Rect target) {
  double ax = target.width() / image.pixelWidth(), ay = 0;
  double bx = 0, by = target.height() / image.pixelHeight();
  cairo_user_to_device_distance(context, &ax, &ay);
  cairo_user_to_device_distance(context, &bx, &by);
  const double shrink = std::min(std::hypot(ax, ay), std::hypot(bx, by));  // device pixels per image pixel
  return shrink > 0 && shrink < 0.5 ? int(std::floor(std::log2(1 / shrink))) : 0;
}

// Splits one axis into three spans: the leading cap, the stretched middle and the trailing cap.
// Caps that do not fit the target shrink together; a middle with no source takes one pixel.
struct AxisSplit {
  std::array<double, 4> source;
  std::array<double, 4> target;
};

AxisSplit splitAxis(double imageLength, double pixel, double leadCap, double trailCap, double origin, double length) {
  leadCap = std::clamp(leadCap, 0.0, imageLength);
  trailCap = std::clamp(trailCap, 0.0, imageLength - leadCap);
  double middleStart = leadCap, middleEnd = imageLength - trailCap;
  if (middleEnd - middleStart < pixel) {
    middleStart = std::clamp(middleStart, 0.0, imageLength - pixel);
    middleEnd = middleStart + pixel;
  }
  const double shrink = leadCap + trailCap > length ? length / (leadCap + trailCap) : 1;
  const double lead = leadCap * shrink, trail = trailCap * shrink;
  return {{0, middleStart, middleEnd, imageLength}, {origin, origin + lead, origin + length - trail, origin + length}};
}

void paintNinePatch(cairo_t* context, const Image& image, Rect rect, double alpha) {
  const EdgeInsets caps = image.capInsets();
  const Size size = image.size();
  const double pixel = 1 / image.scale();
  const AxisSplit x = splitAxis(size.width, pixel, caps.left, caps.right, rect.x(), rect.width());
  const AxisSplit y = splitAxis(size.height, pixel, caps.top, caps.bottom, rect.y(), rect.height());
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const Rect source{x.source[column], y.source[row], x.source[column + 1] - x.source[column],
                        y.source[row + 1] - y.source[row]};
      const Rect target{x.target[column], y.target[row], x.target[column + 1] - x.target[column],
                        y.target[row + 1] - y.target[row]};
      paintPatch(context, image, source, target, alpha);
    }
  }
}

bool clipsToBounds(ContentMode mode) {
  return mode != ContentMode::scaleToFill && mode != ContentMode::redraw && mode != ContentMode::scaleAspectFit;
}

}  // namespace

void paintImage(cairo_t* context, const Image& image, Rect rect, ContentMode mode, double alpha) {
  if (rect.isEmpty() || alpha <= 0) return;
  if (image.isStretchable() && (mode == ContentMode::scaleToFill || mode == ContentMode::redraw)) {
    paintNinePatch(context, image, rect, alpha);
    return;
  }
  const Rect placed = contentRect(mode, image.size(), rect);
  const Rect visible = clipsToBounds(mode) ? placed.intersection(rect) : placed;
  cairo_surface_t* surface = image.reducedSurface(halvingsFor(context, image, placed));
  const Size pixels{double(cairo_image_surface_get_width(surface)), double(cairo_image_surface_get_height(surface))};
  paintSurface(context, surface, pixels, placed, visible, alpha);
}

}  // namespace kit
