#include "kit/gfx/Image.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "kit/foundation/Bundle.h"
#include "kit/foundation/Device.h"
#include "kit/gfx/ImageSurface.h"
#include "kit/gfx/JpegCodec.h"
#include "kit/gfx/PngCodec.h"

namespace kit {

namespace {

constexpr std::string_view kRetinaSuffix = "@2x";

std::optional<Data> readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return Data(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool endsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

double scaleFromFileName(const std::filesystem::path& path) {
  return endsWith(path.stem().string(), kRetinaSuffix) ? 2 : 1;
}

// Bundle names are plain or folder-relative; nothing may climb out of the images folder.
bool isBundleName(const std::filesystem::path& name) {
  if (name.empty() || name.is_absolute()) return false;
  return std::none_of(name.begin(), name.end(), [](const std::filesystem::path& part) { return part == ".."; });
}

// A bundle image of a higher scale than the screen's, reduced to the screen's: the screen shows
// no more of its pixels.
std::shared_ptr<Image> reducedToScreenScale(std::shared_ptr<Image> image) {
  const double screenScale = Device::screenScale();
  if (!(screenScale > 0) || screenScale >= image->scale()) return image;
  const double ratio = screenScale / image->scale();
  const auto reduced = image->scaledToPixelSize(std::max(1, int(std::lround(image->pixelWidth() * ratio))),
                                                std::max(1, int(std::lround(image->pixelHeight() * ratio))));
  if (!reduced) return image;
  auto atScreenScale = Image::adopt(CairoSurfaceHandle(cairo_surface_reference(reduced->surface())), screenScale);
  return atScreenScale ? atScreenScale : image;
}

}  // namespace

Image::Image(CairoSurfaceHandle surface, double scale)
    : surface_(std::move(surface)),
      scale_(scale),
      hasAlpha_(cairo_image_surface_get_format(surface_.get()) != CAIRO_FORMAT_RGB24) {}

std::shared_ptr<Image> Image::adopt(CairoSurfaceHandle surface, double scale) {
  if (!surface || cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_get_type(surface.get()) != CAIRO_SURFACE_TYPE_IMAGE) {
    return nullptr;
  }
  const cairo_format_t format = cairo_image_surface_get_format(surface.get());
  if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) return nullptr;
  if (!(scale > 0) || !std::isfinite(scale)) scale = 1;
  return std::shared_ptr<Image>(new Image(std::move(surface), scale));
}

std::shared_ptr<Image> Image::named(const std::string& name) {
  const std::filesystem::path given(name);
  if (!isBundleName(given)) return nullptr;
  const std::filesystem::path folder = Bundle::resourcePath() / "images";
  const std::string extension = given.has_extension() ? given.extension().string() : ".png";
  const std::filesystem::path base = given.parent_path() / given.stem();
  const std::filesystem::path plain = folder / (base.string() + extension);
  std::vector<std::filesystem::path> files{plain};  // the most fitting first
  if (!endsWith(base.filename().string(), kRetinaSuffix)) {
    const std::filesystem::path retina = folder / (base.string() + std::string(kRetinaSuffix) + extension);
    files = Device::screenScale() > 1 ? std::vector{retina, plain} : std::vector{plain, retina};
  }
  for (const auto& file : files) {
    if (auto image = fromFile(file)) return reducedToScreenScale(std::move(image));
  }
  return nullptr;
}

std::shared_ptr<Image> Image::fromFile(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return nullptr;
  const std::optional<Data> bytes = readFile(path);
  if (!bytes) return nullptr;
  return fromData(*bytes, scaleFromFileName(path));
}

std::shared_ptr<Image> Image::fromData(const Data& bytes, double scale) {
  if (looksLikeJpeg(bytes.data(), bytes.size())) return adopt(decodeJpeg(bytes.data(), bytes.size()), scale);
  if (looksLikePng(bytes.data(), bytes.size())) return adopt(decodePng(bytes.data(), bytes.size()), scale);
  return nullptr;
}

std::shared_ptr<Image> Image::fromDataWithin(const Data& bytes, std::uint64_t maxPixels, int minWidth, int minHeight) {
  if (looksLikeJpeg(bytes.data(), bytes.size())) {
    return adopt(decodeJpegWithin(bytes.data(), bytes.size(), maxPixels, minWidth, minHeight), 1);
  }
  const auto size = pixelSizeOf(bytes);
  if (!size || static_cast<std::uint64_t>(size->first) * static_cast<std::uint64_t>(size->second) > maxPixels) {
    return nullptr;
  }
  return fromData(bytes);
}

std::shared_ptr<Image> Image::fromDataCovering(const Data& bytes, int wantedWidth, int wantedHeight) {
  if (!looksLikeJpeg(bytes.data(), bytes.size())) return fromData(bytes);
  int divisor = 1;
  auto surface = decodeJpegCovering(bytes.data(), bytes.size(), wantedWidth, wantedHeight, divisor);
  return adopt(std::move(surface), 1.0 / divisor);
}

std::optional<std::pair<int, int>> Image::pixelSizeOf(const Data& bytes) {
  int width = 0;
  int height = 0;
  const bool known =
      looksLikeJpeg(bytes.data(), bytes.size())  ? jpegPixelSize(bytes.data(), bytes.size(), width, height)
      : looksLikePng(bytes.data(), bytes.size()) ? pngPixelSize(bytes.data(), bytes.size(), width, height)
                                                 : false;
  if (!known) return std::nullopt;
  return std::make_pair(width, height);
}

std::shared_ptr<Image> Image::filled(Color color, Size size, double scale) {
  if (!(scale > 0)) return nullptr;
  CairoSurfaceHandle surface =
      makeImageSurface(int(std::ceil(size.width * scale)), int(std::ceil(size.height * scale)), true);
  if (!surface) return nullptr;
  CairoContextHandle context(cairo_create(surface.get()));
  cairo_set_operator(context.get(), CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgba(context.get(), color.red / 255, color.green / 255, color.blue / 255, color.alpha);
  cairo_paint(context.get());
  context.reset();  // finishes drawing before the surface is shared
  return adopt(std::move(surface), scale);
}

int Image::pixelWidth() const { return cairo_image_surface_get_width(surface_.get()); }
int Image::pixelHeight() const { return cairo_image_surface_get_height(surface_.get()); }
Size Image::size() const { return {pixelWidth() / scale_, pixelHeight() / scale_}; }

Data Image::jpegData(double quality) const {
  if (std::isnan(quality)) quality = 0;
  const int turboQuality = std::clamp(int(std::lround(std::clamp(quality, 0.0, 1.0) * 100)), 1, 100);
  return encodeJpeg(surface_.get(), turboQuality);
}

Data Image::pngData() const { return encodePng(surface_.get()); }

std::shared_ptr<Image> Image::scaledToPixelSize(int width, int height) const {
  CairoSurfaceHandle target = makeImageSurface(width, height, hasAlpha_);
  if (!target) return nullptr;
  CairoContextHandle context(cairo_create(target.get()));
  cairo_scale(context.get(), double(width) / pixelWidth(), double(height) / pixelHeight());
  cairo_set_source_surface(context.get(), surface_.get(), 0, 0);
  cairo_pattern_t* pattern = cairo_get_source(context.get());
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);  // edges keep their colour instead of fading out
  cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
  cairo_set_operator(context.get(), CAIRO_OPERATOR_SOURCE);
  cairo_paint(context.get());
  context.reset();
  return adopt(std::move(target), scale_);
}

std::shared_ptr<Image> Image::stretchable(EdgeInsets capInsets) const {
  std::shared_ptr<Image> image(new Image(CairoSurfaceHandle(cairo_surface_reference(surface_.get())), scale_));
  image->stretchable_ = true;
  image->capInsets_ = capInsets;
  return image;
}

std::shared_ptr<Image> Image::stretchable(double leftCapWidth, double topCapHeight) const {
  const Size points = size();
  // A zero cap stretches the whole image along that axis; otherwise one point in the middle.
  const double right = leftCapWidth > 0 ? std::max(0.0, points.width - leftCapWidth - 1) : 0;
  const double bottom = topCapHeight > 0 ? std::max(0.0, points.height - topCapHeight - 1) : 0;
  return stretchable(EdgeInsets{topCapHeight, leftCapWidth, bottom, right});
}

cairo_surface_t* Image::reducedSurface(int halvings) const {
  if (halvings <= 0) return surface_.get();
  std::lock_guard lock(reducedMutex_);
  while (int(reduced_.size()) < halvings) {
    cairo_surface_t* previous = reduced_.empty() ? surface_.get() : reduced_.back().get();
    CairoSurfaceHandle half = halveSurface(previous);
    if (!half) break;  // already one pixel
    reduced_.push_back(std::move(half));
  }
  return reduced_.empty() ? surface_.get() : reduced_[std::min<std::size_t>(halvings, reduced_.size()) - 1].get();
}

Color Image::pixel(int x, int y) const { return readPixel(surface_.get(), x, y); }

}  // namespace kit
