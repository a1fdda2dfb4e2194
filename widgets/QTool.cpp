/*
 * Implements the image helpers on top of the kit canvas and JPEG encoder. Size-limited JPEG first
 * walks the quality down in tenths and only then hands the lowest-quality data to scaledDownUnder,
 * which shrinks the pixels. Orientation fixing and colour sampling both redraw into a Canvas and
 * read the result back; colour sampling packs colours into 32-bit keys to count them.
 */
#include "widgets/QTool.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <unordered_map>
#include <vector>

#include "kit/foundation/Device.h"
#include "kit/gfx/Canvas.h"
#include "widgets/ImageBlur.h"

namespace {

constexpr int kHighestQualityTenths = 9;
constexpr double kLowestQuality = 0.1;
constexpr double kColorImageSide = 10;
constexpr int kColorSampleSide = 50;

// Quality 0.1 was not enough: fewer pixels at that quality until the data fits. JPEG size
// follows the pixel count, so each side shrinks by the root of the excess, with a margin, and
// by at least a tenth so that the loop always ends (at one pixel at the latest).
kit::Data scaledDownUnder(const kit::Image& image, std::size_t limit, kit::Data data) {
  int width = image.pixelWidth();
  int height = image.pixelHeight();
  while (data.size() > limit && (width > 1 || height > 1)) {
    // With a 100 KB limit and 400 KB of data the factor is √0.25 × 0.95 = 0.475, so a 4000-pixel
    // side becomes 1900.
    const double factor = std::clamp(std::sqrt(double(limit) / double(data.size())) * 0.95, 0.1, 0.9);
    width = std::max(1, int(width * factor));
    height = std::max(1, int(height * factor));
    const std::shared_ptr<kit::Image> smaller = image.scaledToPixelSize(width, height);
    // A failed scaling keeps the last data, which may still be over the limit.
    if (!smaller) break;
    data = smaller->jpegData(kLowestQuality);
  }
  return data;
}

bool isQuarterTurn(ImageOrientation orientation) {
  switch (orientation) {
    case ImageOrientation::left:
    case ImageOrientation::right:
    case ImageOrientation::leftMirrored:
    case ImageOrientation::rightMirrored: return true;
    default: return false;
  }
}

bool isMirrored(ImageOrientation orientation) {
  switch (orientation) {
    case ImageOrientation::upMirrored:
    case ImageOrientation::downMirrored:
    case ImageOrientation::leftMirrored:
    case ImageOrientation::rightMirrored: return true;
    default: return false;
  }
}

std::uint32_t packed(const kit::Color& color) {
  // Colour channels round into 0–255 and alpha, a fraction, is scaled up first; unpacked reverses
  // the layout of red, green, blue and alpha from the top byte down.
  auto byte = [](double value) { return std::uint32_t(std::clamp(std::lround(value), 0L, 255L)); };
  return byte(color.red) << 24 | byte(color.green) << 16 | byte(color.blue) << 8 | byte(color.alpha * 255);
}

kit::Color unpacked(std::uint32_t value) {
  return kit::Color::rgb(value >> 24 & 0xFF, value >> 16 & 0xFF, value >> 8 & 0xFF, (value & 0xFF) / 255.0);
}

}  // namespace

kit::Data QTool::imageDataScaledToMaxFileSize(const kit::Image& image, int maxFileSizeKB) {
  // A size of zero or less becomes a limit of 0, which no encoding meets, so the picture is scaled
  // down to one pixel unless scaling fails first.
  const std::size_t limit = maxFileSizeKB > 0 ? std::size_t(maxFileSizeKB) * 1024 : 0;
  kit::Data data;
  // Whole tenths, so the steps are exactly 0.9, 0.8, ..., 0.1: nine encodings at most.
  for (int tenths = kHighestQualityTenths; tenths >= 1; --tenths) {
    data = image.jpegData(tenths / 10.0);
    if (data.size() <= limit) return data;
  }
  // Here data holds the quality-0.1 encoding.
  return scaledDownUnder(image, limit, std::move(data));
}

std::shared_ptr<kit::Image> QTool::imageScaledToMaxFileSize(const kit::Image& image, int maxFileSizeKB) {
  return kit::Image::fromData(imageDataScaledToMaxFileSize(image, maxFileSizeKB));
}

std::shared_ptr<kit::Image> QTool::imageWithColor(kit::Color color) {
  return kit::Image::filled(color, {kColorImageSide, kColorImageSide}, 1);
}

std::shared_ptr<kit::Image> QTool::resizableImageNamed(const std::string& name) {
  const std::shared_ptr<kit::Image> image = kit::Image::named(name);
  if (!image) return nullptr;
  const kit::Size size = image->size();
  return image->stretchable(
      kit::EdgeInsets{size.height / 2 - 0.5, size.width / 2 - 0.5, size.height / 2 + 0.5, size.width / 2 + 0.5});
}

std::shared_ptr<kit::Image> QTool::blur(const kit::Image& image, double inputRadius) {
  const std::shared_ptr<kit::Image> blurred = ImageBlur::gaussian(image, inputRadius);
  return blurred ? scaleIfNeeded(*blurred) : nullptr;
}

std::shared_ptr<kit::Image> QTool::scaleIfNeeded(const kit::Image& image) {
  // Only scale 2 is kept: on a scale-3 screen a 600 × 400 pixel image is redrawn as 600 × 400
  // points at scale 1.
  const double scale = kit::Device::screenScale() == 2 ? 2 : 1;
  // Points are pixels over scale, so the pixel count stays the same.
  const kit::Size size{image.pixelWidth() / scale, image.pixelHeight() / scale};
  kit::Canvas canvas(size, scale);
  canvas.drawImage(image, {{0, 0}, size});
  return canvas.snapshot();
}

std::shared_ptr<kit::Image> QTool::reOrientIfNeeded(const std::shared_ptr<kit::Image>& image,
                                                    ImageOrientation orientation) {
  // The same pointer comes back for null or an upright picture.
  if (!image || orientation == ImageOrientation::up) return image;
  const kit::Size stored = image->size();
  // A quarter turn swaps the sides: a 400 × 300 stored picture gives a 300 × 400 canvas.
  const kit::Size upright = isQuarterTurn(orientation) ? kit::Size{stored.height, stored.width} : stored;
  kit::Canvas canvas(upright, image->scale());
  // The flip applies to the upright picture, so it is set up first (outermost).
  if (isMirrored(orientation)) {
    canvas.translate(upright.width, 0);
    canvas.scaleBy(-1, 1);
  }
  // Each turn is about the canvas origin, so the translation set up before it moves the turned
  // picture back inside the upright canvas.
  switch (orientation) {
    case ImageOrientation::down:
    case ImageOrientation::downMirrored:
      canvas.translate(stored.width, stored.height);
      canvas.rotate(std::numbers::pi);
      break;
    case ImageOrientation::left:
    case ImageOrientation::leftMirrored:
      canvas.translate(0, stored.width);
      canvas.rotate(-std::numbers::pi / 2);
      break;
    case ImageOrientation::right:
    case ImageOrientation::rightMirrored:
      canvas.translate(stored.height, 0);
      canvas.rotate(std::numbers::pi / 2);
      break;
    case ImageOrientation::up:
    case ImageOrientation::upMirrored: break;
  }
  // Drawn at its stored size; the transform does the turning and flipping.
  canvas.drawImage(*image, {{0, 0}, stored});
  return canvas.snapshot();
}

kit::Color QTool::mostColor(const kit::Image& image) {
  // Scale 1, so the sample is exactly 2500 pixels, and drawing into it scales the whole picture to
  // fit.
  kit::Canvas canvas({double(kColorSampleSide), double(kColorSampleSide)}, 1);
  canvas.drawImage(image, {0, 0, double(kColorSampleSide), double(kColorSampleSide)});
  std::vector<std::uint32_t> pixels;
  pixels.reserve(kColorSampleSide * kColorSampleSide);
  std::unordered_map<std::uint32_t, int> counts;
  for (int y = 0; y < kColorSampleSide; ++y) {
    for (int x = 0; x < kColorSampleSide; ++x) {
      pixels.push_back(packed(canvas.pixel(x, y)));
      ++counts[pixels.back()];
    }
  }
  // The grid is never empty, so front() exists; the strict > keeps the earliest colour on a tie.
  std::uint32_t most = pixels.front();
  for (std::uint32_t pixel : pixels) {
    if (counts[pixel] > counts[most]) most = pixel;
  }
  return unpacked(most);
}
