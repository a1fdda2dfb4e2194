#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kit/foundation/Data.h"
#include "kit/gfx/CairoHandles.h"
#include "kit/gfx/Color.h"
#include "kit/gfx/Geometry.h"

namespace kit {

// A decoded bitmap with a scale (pixels per point), immutable once made, so any thread may
// decode one and any other draw it. The pixels are kept as a Cairo image surface, decoded once;
// reduced copies for drawing small are added under a lock.
// Every factory answers nullptr when the input is missing or not a readable image.
class Image {
 public:
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;

  // A bundle image from "images" under the resource folder: on a screen of scale 2 or more
  // "name@2x.png" (scale 2) is preferred, then "name.png" (scale 1); on a screen of scale 1 the
  // other way round, and a file of a higher scale is reduced to the screen's. A name with an
  // extension is looked up as given.
  static std::shared_ptr<Image> named(const std::string& name);
  // A JPEG or PNG file; a "@2x" before the extension gives scale 2.
  static std::shared_ptr<Image> fromFile(const std::string& path);
  // JPEG or PNG bytes, told apart by their signature.
  static std::shared_ptr<Image> fromData(const Data& bytes, double scale = 1);
  // JPEG or PNG bytes from outside, decoded only if the pixels fit maxPixels: a large JPEG is
  // decoded scaled down (no smaller than minWidth x minHeight where a fitting scale allows), a
  // PNG too large is refused. Scale 1.
  static std::shared_ptr<Image> fromDataWithin(const Data& bytes, std::uint64_t maxPixels, int minWidth = 0,
                                               int minHeight = 0);
  // JPEG or PNG bytes for a view of wantedWidth x wantedHeight pixels: a JPEG decodes at the
  // smallest of its cheap scales that covers them, and keeps (to a rounded pixel) the size in
  // points it has at full size, its scale dropping by as much: layouts that read it see no change.
  static std::shared_ptr<Image> fromDataCovering(const Data& bytes, int wantedWidth, int wantedHeight);
  // The width and height in pixels from the header alone; nothing when it is not a JPEG or PNG.
  static std::optional<std::pair<int, int>> pixelSizeOf(const Data& bytes);
  // An image of one colour, of a size in points, at a scale.
  static std::shared_ptr<Image> filled(Color color, Size size, double scale = 1);

  // Size in points: pixels divided by the scale.
  Size size() const;
  double scale() const { return scale_; }
  int pixelWidth() const;
  int pixelHeight() const;
  bool hasAlpha() const { return hasAlpha_; }

  // Quality from 0 to 1 as the platform takes it (mapped to 1-100); empty data on failure.
  Data jpegData(double quality) const;
  Data pngData() const;

  // The image resampled to a new pixel size, keeping its scale; nullptr for an empty size.
  std::shared_ptr<Image> scaledToPixelSize(int width, int height) const;

  // The same pixels drawn as nine patches: the caps (in points) keep their size and the middle
  // stretches when the image is drawn into a larger or smaller rectangle.
  std::shared_ptr<Image> stretchable(EdgeInsets capInsets) const;
  // The platform's older form: right cap = width - left - 1, bottom cap = height - top - 1.
  std::shared_ptr<Image> stretchable(double leftCapWidth, double topCapHeight) const;
  bool isStretchable() const { return stretchable_; }
  const EdgeInsets& capInsets() const { return capInsets_; }

  // Unpremultiplied colour of a pixel (pixel coordinates); clear outside the image.
  Color pixel(int x, int y) const;

  // The Cairo surface holding the pixels, for kit drawing code. Never written to.
  cairo_surface_t* surface() const { return surface_.get(); }

  // The pixels halved `halvings` times (box-filtered), made on first need and kept, so drawing
  // a photo far below its size samples a few pixels instead of every one. 0 is surface().
  cairo_surface_t* reducedSurface(int halvings) const;

  // Takes an ARGB32 or RGB24 image surface (kit-internal: decoders, Canvas snapshots); nullptr
  // for a surface in an error state.
  static std::shared_ptr<Image> adopt(CairoSurfaceHandle surface, double scale);

 private:
  Image(CairoSurfaceHandle surface, double scale);

  CairoSurfaceHandle surface_;
  double scale_;
  bool hasAlpha_;
  bool stretchable_ = false;
  EdgeInsets capInsets_;
  mutable std::mutex reducedMutex_;
  mutable std::vector<CairoSurfaceHandle> reduced_;  // [0] is halved once
};

}  // namespace kit
