/*
 * Draws shapes, paths, images and text onto a Cairo ARGB image surface in points, with the context
 * scaled once so one point is scale_ pixels. Beside Cairo's own graphics state, Canvas keeps a
 * State of alpha and shadow that save and restore push and pop in step with Cairo. Each draw call
 * goes through withShadow, which, with a shadow set, draws into a Cairo group, paints the shadow
 * from that group's coverage, and then paints the group on top. drawLayer does the same for many
 * draws at once. Readback methods flush the surface first so pending drawing is in memory.
 */
#include "kit/gfx/Canvas.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

#include "kit/gfx/Image.h"
#include "kit/gfx/ImagePainter.h"
#include "kit/gfx/ImageSurface.h"
#include "kit/gfx/PixelMemory.h"
#include "kit/gfx/PngCodec.h"
#include "kit/gfx/RoundedRectTrace.h"
#include "kit/gfx/TextLayout.h"

namespace kit {

namespace {

// Sizes round up to whole pixels: 100.2 points at scale 2 is 200.4, which becomes 201. NaN,
// infinite, zero and negative sizes give 0, and sizes are capped at 32767.
int pixelExtent(double points, double scale) {
  const double pixels = std::ceil(points * scale);
  return std::isfinite(pixels) && pixels > 0 ? int(std::min(pixels, 32767.0)) : 0;
}

cairo_line_cap_t cairoCap(LineCap cap) {
  switch (cap) {
    case LineCap::round: return CAIRO_LINE_CAP_ROUND;
    case LineCap::square: return CAIRO_LINE_CAP_SQUARE;
    default: return CAIRO_LINE_CAP_BUTT;
  }
}

// Lets traceRoundedRect write straight into a Cairo path, with no Path allocated per draw.
struct CairoPathSink {
  cairo_t* context;
  void moveTo(Point p) { cairo_move_to(context, p.x, p.y); }
  void lineTo(Point p) { cairo_line_to(context, p.x, p.y); }
  void arc(Point c, double radius, double start, double end) { cairo_arc(context, c.x, c.y, radius, start, end); }
  void close() { cairo_close_path(context); }
};

void traceRect(cairo_t* context, Rect r) { cairo_rectangle(context, r.x(), r.y(), r.width(), r.height()); }

// A new path is begun so nothing traced earlier joins the rounded rect.
void traceRoundedRect(cairo_t* context, Rect r, CornerRadii radii) {
  cairo_new_path(context);
  CairoPathSink sink{context};
  kit::traceRoundedRect(sink, r, radii);
}

void traceEllipse(cairo_t* context, Rect r) {
  // An empty rect traces nothing, because scaling by a zero width or height would make the matrix
  // singular.
  if (r.isEmpty()) return;
  cairo_save(context);
  cairo_translate(context, r.midX(), r.midY());
  cairo_scale(context, r.width() / 2, r.height() / 2);
  // Starting a new sub-path keeps the arc from being joined by a line to the current point.
  cairo_new_sub_path(context);
  cairo_arc(context, 0, 0, 1, 0, 2 * std::numbers::pi);
  cairo_close_path(context);
  // The path is kept in device space, so restoring the matrix before fill or stroke gives a stroke
  // of even width rather than one stretched with the ellipse.
  cairo_restore(context);
}

// Zero, negative, NaN and infinite scales fall back to 1.
double validScale(double scale) { return scale > 0 && std::isfinite(scale) ? scale : 1; }

}  // namespace

Canvas::Canvas(Size size, double scale)
    : Canvas(size, scale,
             createImageSurface(pixelExtent(size.width, validScale(scale)), pixelExtent(size.height, validScale(scale)),
                                true)) {}

// Cairo draws straight into the caller's memory without copying it, so the pixels have to outlive
// the canvas.
Canvas::Canvas(Size size, double scale, BorrowedPixels pixels)
    : Canvas(size, scale,
             CairoSurfaceHandle(cairo_image_surface_create_for_data(pixels.data, CAIRO_FORMAT_ARGB32, pixels.width,
                                                                    pixels.height, pixels.stride))) {}

Canvas::Canvas(Size size, double scale, CairoSurfaceHandle surface)
    : size_(size), scale_(validScale(scale)), surface_(std::move(surface)) {
  context_.reset(cairo_create(surface_.get()));
  // With this one scale, every coordinate below is in points.
  cairo_scale(context_.get(), scale_, scale_);
  saved_.reserve(16);
}

Canvas::~Canvas() = default;

int Canvas::pixelWidth() const { return cairo_image_surface_get_width(surface_.get()); }
int Canvas::pixelHeight() const { return cairo_image_surface_get_height(surface_.get()); }
int Canvas::stride() const { return cairo_image_surface_get_stride(surface_.get()); }

// The SOURCE operator replaces pixels, alpha included, instead of blending, and resetting the clip
// covers the whole surface. Color channels run from 0 to 255 and alpha from 0 to 1.
void Canvas::clear(Color color) {
  cairo_t* cr = context_.get();
  cairo_save(cr);
  cairo_reset_clip(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgba(cr, color.red / 255, color.green / 255, color.blue / 255, color.alpha);
  cairo_paint(cr);
  cairo_restore(cr);
}

void Canvas::save() {
  cairo_save(context_.get());
  // saved_ mirrors Cairo's save stack one entry for one, so restore can pop both together.
  saved_.push_back(state_);
}

void Canvas::restore() {
  // An unmatched restore would put Cairo in an error state for good; ignore it instead.
  if (saved_.empty()) return;
  cairo_restore(context_.get());
  state_ = saved_.back();
  saved_.pop_back();
}

void Canvas::translate(double dx, double dy) { cairo_translate(context_.get(), dx, dy); }
void Canvas::scaleBy(double sx, double sy) { cairo_scale(context_.get(), sx, sy); }
void Canvas::rotate(double radians) { cairo_rotate(context_.get(), radians); }

void Canvas::concat(const AffineTransform& t) {
  cairo_matrix_t matrix;
  cairo_matrix_init(&matrix, t.a, t.b, t.c, t.d, t.tx, t.ty);
  cairo_transform(context_.get(), &matrix);
}

AffineTransform Canvas::transform() const {
  cairo_matrix_t m;
  cairo_get_matrix(context_.get(), &m);
  // The base scale is divided out so the answer is in points. At scale 2 after translate(10, 0),
  // Cairo's x0 is 20 and the answer is 10.
  return {m.xx / scale_, m.yx / scale_, m.xy / scale_, m.yy / scale_, m.x0 / scale_, m.y0 / scale_};
}

// Alphas multiply: setAlpha(0.5) twice gives 0.25. Only restore brings it back up.
void Canvas::setAlpha(double alpha) { state_.alpha *= std::clamp(alpha, 0.0, 1.0); }
double Canvas::alpha() const { return state_.alpha; }

void Canvas::setShadow(Size offset, double blur, Color color) {
  // A clear colour turns the shadow off instead of painting an invisible one.
  state_.hasShadow = !color.isClear();
  state_.shadowOffset = offset;
  state_.shadowBlur = std::max(0.0, blur);
  state_.shadowColor = color;
}

void Canvas::clearShadow() { state_.hasShadow = false; }

void Canvas::clipToRect(Rect rect) {
  traceRect(context_.get(), rect);
  // The clip intersects with the current one and is undone only by restore.
  cairo_clip(context_.get());
}

void Canvas::clipToRoundedRect(Rect rect, double radius) { clipToRoundedRect(rect, CornerRadii::all(radius)); }

void Canvas::clipToRoundedRect(Rect rect, CornerRadii radii) {
  traceRoundedRect(context_.get(), rect, radii);
  cairo_clip(context_.get());
}

void Canvas::clipToPath(const Path& path) {
  addPath(path);
  cairo_clip(context_.get());
}

void Canvas::setSource(Color color) {
  // Every solid colour is faded by the state's alpha here.
  cairo_set_source_rgba(context_.get(), color.red / 255, color.green / 255, color.blue / 255,
                        color.alpha * state_.alpha);
}

// The shadow set, cast by what `drawn` covers: offset and smeared over a few samples in the
// shadow colour, faded by `alpha` besides the shadow's own.
void Canvas::paintShadowOf(cairo_pattern_t* drawn, double alpha) {
  cairo_t* cr = context_.get();
  const double blur = state_.shadowBlur;
  const std::array<double, 3> steps{-blur / 2, 0, blur / 2};
  // With blur, 9 samples sit on a 3 by 3 grid of offsets from -blur/2 to blur/2. Without blur
  // there is 1 sample at the offset itself.
  const int samples = blur > 0 ? int(steps.size() * steps.size()) : 1;
  const Color& c = state_.shadowColor;
  // Alpha per sample such that the samples stacked at one spot add up to the shadow's alpha.
  const double total = std::clamp(c.alpha * alpha, 0.0, 1.0);
  // With a total of 0.5 and 9 samples, each is about 0.074, since 1 - (1 - 0.074)^9 is about 0.5.
  const double each = 1 - std::pow(1 - total, 1.0 / samples);
  cairo_set_source_rgba(cr, c.red / 255, c.green / 255, c.blue / 255, each);
  for (int i = 0; i < samples; ++i) {
    // i % 3 picks the column offset and i / 3 the row.
    const double dx = blur > 0 ? steps[i % 3] : 0, dy = blur > 0 ? steps[i / 3] : 0;
    cairo_save(cr);
    cairo_translate(cr, state_.shadowOffset.width + dx, state_.shadowOffset.height + dy);
    // The mask uses the drawn group's alpha as coverage, so the shadow takes the drawing's shape
    // in the shadow colour.
    cairo_mask(cr, drawn);
    cairo_restore(cr);
  }
}

// With a shadow set, the drawing goes to a group first; the group's shadow goes under it.
template <typename Draw>
void Canvas::withShadow(Draw draw) {
  if (!state_.hasShadow) {
    draw();
    return;
  }
  cairo_t* cr = context_.get();
  cairo_push_group(cr);
  draw();
  cairo_pattern_t* drawn = cairo_pop_group(cr);
  // The shadow is painted before the group, so the drawing lands on top of it.
  paintShadowOf(drawn, state_.alpha);
  cairo_set_source(cr, drawn);
  cairo_paint(cr);
  cairo_pattern_destroy(drawn);
}

// Without a shadow, draws go straight to the surface and each is faded on its own.
void Canvas::drawLayer(const std::function<void()>& draw) {
  if (!state_.hasShadow) {
    draw();
    return;
  }
  cairo_t* cr = context_.get();
  const State outer = state_;
  cairo_push_group(cr);
  // Drawn whole, the layer fades as one, after its shadow is taken from it.
  state_.hasShadow = false;
  // Inside the group, draws run at full alpha with no shadow, so overlaps cover one another
  // instead of showing through, and no shape casts a separate shadow.
  state_.alpha = 1;
  draw();
  // The outer state comes back before painting, so the shadow and the fade of the whole group use
  // the caller's settings.
  state_ = outer;
  cairo_pattern_t* drawn = cairo_pop_group(cr);
  paintShadowOf(drawn, outer.alpha);
  cairo_set_source(cr, drawn);
  cairo_paint_with_alpha(cr, outer.alpha);
  cairo_pattern_destroy(drawn);
}

void Canvas::fillRect(Rect rect, Color color) {
  withShadow([&] {
    traceRect(context_.get(), rect);
    setSource(color);
    cairo_fill(context_.get());
  });
}

void Canvas::strokeRect(Rect rect, Color color, double lineWidth) {
  withShadow([&] {
    traceRect(context_.get(), rect);
    setSource(color);
    cairo_set_line_width(context_.get(), lineWidth);
    cairo_stroke(context_.get());
  });
}

void Canvas::fillRoundedRect(Rect rect, double radius, Color color) {
  fillRoundedRect(rect, CornerRadii::all(radius), color);
}

void Canvas::fillRoundedRect(Rect rect, CornerRadii radii, Color color) {
  withShadow([&] {
    traceRoundedRect(context_.get(), rect, radii);
    setSource(color);
    cairo_fill(context_.get());
  });
}

void Canvas::strokeRoundedRect(Rect rect, double radius, Color color, double lineWidth) {
  strokeRoundedRect(rect, CornerRadii::all(radius), color, lineWidth);
}

void Canvas::strokeRoundedRect(Rect rect, CornerRadii radii, Color color, double lineWidth) {
  withShadow([&] {
    traceRoundedRect(context_.get(), rect, radii);
    setSource(color);
    cairo_set_line_width(context_.get(), lineWidth);
    cairo_stroke(context_.get());
  });
}

void Canvas::fillEllipse(Rect rect, Color color) {
  withShadow([&] {
    traceEllipse(context_.get(), rect);
    setSource(color);
    cairo_fill(context_.get());
  });
}

void Canvas::strokeEllipse(Rect rect, Color color, double lineWidth) {
  withShadow([&] {
    traceEllipse(context_.get(), rect);
    setSource(color);
    cairo_set_line_width(context_.get(), lineWidth);
    cairo_stroke(context_.get());
  });
}

void Canvas::fillCircle(Point center, double radius, Color color) {
  // The circle is the ellipse in its bounding square: centre (10, 10) with radius 5 gives the rect
  // (5, 5, 10, 10).
  fillEllipse({center.x - radius, center.y - radius, 2 * radius, 2 * radius}, color);
}

void Canvas::strokeCircle(Point center, double radius, Color color, double lineWidth) {
  strokeEllipse({center.x - radius, center.y - radius, 2 * radius, 2 * radius}, color, lineWidth);
}

void Canvas::drawLine(Point from, Point to, Color color, double lineWidth, LineCap cap) {
  withShadow([&] {
    cairo_t* cr = context_.get();
    cairo_move_to(cr, from.x, from.y);
    cairo_line_to(cr, to.x, to.y);
    setSource(color);
    cairo_set_line_width(cr, lineWidth);
    cairo_set_line_cap(cr, cairoCap(cap));
    cairo_stroke(cr);
  });
}

void Canvas::addPath(const Path& path) {
  cairo_t* cr = context_.get();
  // The path is begun afresh, so a path from an earlier call is not added to.
  cairo_new_path(cr);
  for (const Path::Element& e : path.elements()) {
    const Point* p = e.points;
    switch (e.verb) {
      case Path::Verb::move: cairo_move_to(cr, p[0].x, p[0].y); break;
      case Path::Verb::line: cairo_line_to(cr, p[0].x, p[0].y); break;
      case Path::Verb::curve: cairo_curve_to(cr, p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y); break;
      case Path::Verb::arc:
        // Cairo's positive angles already turn clockwise on a y-down screen.
        if (e.clockwise) {
          cairo_arc(cr, p[0].x, p[0].y, e.radius, e.startAngle, e.endAngle);
        } else {
          cairo_arc_negative(cr, p[0].x, p[0].y, e.radius, e.startAngle, e.endAngle);
        }
        break;
      case Path::Verb::close: cairo_close_path(cr); break;
    }
  }
}

void Canvas::fillPath(const Path& path, Color color) {
  withShadow([&] {
    addPath(path);
    setSource(color);
    cairo_fill(context_.get());
  });
}

void Canvas::fillLinearGradient(const Path& path, Point start, Point end, const std::vector<GradientStop>& stops) {
  // Stops are faded by the alpha in force now, before withShadow may push a group. The pattern is
  // destroyed only after the fill.
  cairo_pattern_t* gradient = cairo_pattern_create_linear(start.x, start.y, end.x, end.y);
  for (const GradientStop& stop : stops) {
    const Color& c = stop.color;
    cairo_pattern_add_color_stop_rgba(gradient, stop.location, c.red / 255, c.green / 255, c.blue / 255,
                                      c.alpha * state_.alpha);
  }
  withShadow([&] {
    addPath(path);
    cairo_set_source(context_.get(), gradient);
    cairo_fill(context_.get());
  });
  cairo_pattern_destroy(gradient);
}

void Canvas::strokePath(const Path& path, Color color, double lineWidth, LineCap cap,
                        const std::vector<double>& dashes) {
  withShadow([&] {
    cairo_t* cr = context_.get();
    addPath(path);
    setSource(color);
    cairo_set_line_width(cr, lineWidth);
    cairo_set_line_cap(cr, cairoCap(cap));
    if (!dashes.empty()) cairo_set_dash(cr, dashes.data(), int(dashes.size()), 0);
    cairo_stroke(cr);
    // The dash is turned off again so later strokes are solid.
    if (!dashes.empty()) cairo_set_dash(cr, nullptr, 0, 0);
  });
}

void Canvas::drawImage(const Image& image, Rect rect, ContentMode mode) {
  withShadow([&] { paintImage(context_.get(), image, rect, mode, state_.alpha); });
}

void Canvas::drawText(const TextLayout& layout, Rect rect) {
  withShadow([&] { layout.render(context_.get(), rect, state_.alpha); });
}

Data Canvas::pngData() {
  // Flushing puts any pending drawing into the surface's memory before it is encoded.
  cairo_surface_flush(surface_.get());
  return encodePng(surface_.get());
}

Result<void> Canvas::writePng(const std::string& path) {
  cairo_surface_flush(surface_.get());
  const cairo_status_t status = cairo_surface_write_to_png(surface_.get(), path.c_str());
  if (status != CAIRO_STATUS_SUCCESS) {
    // Cairo's status is kept as the error code, with its own text in the description.
    return failure(Error{"Cairo", status, "cannot write " + path + ": " + cairo_status_to_string(status), {}});
  }
  return {};
}

std::shared_ptr<Image> Canvas::snapshot() {
  // A surface that cannot be made gives nullptr instead of an image.
  CairoSurfaceHandle copy = makeImageSurface(pixelWidth(), pixelHeight(), true);
  if (!copy) return nullptr;
  CairoContextHandle context(cairo_create(copy.get()));
  // The SOURCE operator copies alpha exactly rather than blending onto the new surface.
  cairo_set_operator(context.get(), CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(context.get(), surface_.get(), 0, 0);
  cairo_paint(context.get());
  // The context is finished before the surface is handed to the Image.
  context.reset();
  return Image::adopt(std::move(copy), scale_);
}

Color Canvas::pixel(int x, int y) {
  cairo_surface_flush(surface_.get());
  return readPixel(surface_.get(), x, y);
}

Color Canvas::colorAt(Point point) {
  // A point maps to the pixel under it: (1.7, 0.2) at scale 2 is pixel (3, 0).
  return pixel(int(std::floor(point.x * scale_)), int(std::floor(point.y * scale_)));
}

const std::uint8_t* Canvas::pixelData() {
  cairo_surface_flush(surface_.get());
  // The pointer is into the canvas's own surface and is usable for as long as the canvas lives.
  return cairo_image_surface_get_data(surface_.get());
}

}  // namespace kit
