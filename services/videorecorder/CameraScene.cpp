#include "services/videorecorder/CameraScene.h"

#include <array>
#include <cmath>
#include <numbers>

#include "kit/gfx/Canvas.h"
#include "kit/gfx/Image.h"

namespace services {
namespace {

constexpr std::array<kit::Color, 7> kBars = {
    kit::Color::rgb(192, 192, 192), kit::Color::rgb(192, 192, 0), kit::Color::rgb(0, 192, 192),
    kit::Color::rgb(0, 192, 0),     kit::Color::rgb(192, 0, 192), kit::Color::rgb(192, 0, 0),
    kit::Color::rgb(0, 0, 192),
};
constexpr double kBarsPerSecond = 0.5;

std::shared_ptr<kit::Image> drawScene(kit::Size size, double seconds) {
  kit::Canvas canvas(size, 1);
  canvas.clear(kit::Color::blackColor());
  const double barWidth = size.width / kBars.size();
  const double shift = std::fmod(seconds * kBarsPerSecond, 1.0) * barWidth;
  const long firstBar = static_cast<long>(std::floor(seconds * kBarsPerSecond));
  // One extra bar covers the gap the shift opens on the left.
  for (long i = -1; i < static_cast<long>(kBars.size()); ++i) {
    const auto colour = kBars[static_cast<std::size_t>(((i - firstBar) % 7 + 7) % 7)];
    canvas.fillRect({shift + i * barWidth, 0, barWidth, size.height}, colour);
  }
  const kit::Point centre{size.width / 2, size.height / 2};
  const double radius = std::min(size.width, size.height) / 4;
  const double angle = 2 * std::numbers::pi * std::fmod(seconds, 1.0);
  canvas.fillCircle(centre, radius, kit::Color::rgb(0, 0, 0, 0.6));
  canvas.drawLine(centre, {centre.x + radius * std::sin(angle), centre.y - radius * std::cos(angle)},
                  kit::Color::whiteColor(), radius / 8, kit::LineCap::round);
  return canvas.snapshot();
}

}  // namespace

CameraFrameSource drawnCameraScene(kit::Size pixelSize) {
  return [pixelSize](double seconds) { return drawScene(pixelSize, seconds); };
}

}  // namespace services
