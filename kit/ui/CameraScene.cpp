/*
 * Paints a synthetic picture for a given time: the kBars colours as vertical bars over the top
 * share of an area, a dark band below them, a ball that swings with the time, and the formatted
 * clock time centred in the band. draw paints into any canvas area, clipped, with the canvas state
 * saved and restored around it. image wraps draw in a fresh scale-1 canvas of the requested pixel
 * size and returns its snapshot.
 */
#include "kit/ui/CameraScene.h"

#include <array>
#include <cmath>
#include <numbers>

#include "kit/foundation/DateFormatter.h"
#include "kit/gfx/Canvas.h"
#include "kit/gfx/Font.h"
#include "kit/gfx/Image.h"
#include "kit/gfx/TextLayout.h"

namespace kit {
namespace {

constexpr std::array<Color, 7> kBars = {
    Color::rgb(192, 192, 192), Color::rgb(192, 192, 0), Color::rgb(0, 192, 192), Color::rgb(0, 192, 0),
    Color::rgb(192, 0, 192),   Color::rgb(192, 0, 0),   Color::rgb(0, 0, 192),
};
constexpr double kBarsShare = 0.6;      // of the height, the rest is the dark band with the time
constexpr double kBallPeriod = 10;      // seconds for one round trip of the ball
constexpr double kTimeTextShare = 0.2;  // of the smaller side

}  // namespace

void CameraScene::draw(Canvas& canvas, Rect area, double seconds) {
  // An empty or negative area draws nothing and leaves the canvas untouched, before any save.
  if (area.width() <= 0 || area.height() <= 0) return;
  canvas.save();
  // Clipping keeps the widened bars and the ball's outline inside the area.
  canvas.clipToRect(area);
  const double barsHeight = area.height() * kBarsShare;
  const double barWidth = area.width() / kBars.size();
  for (std::size_t i = 0; i < kBars.size(); ++i) {
    // Each bar is half a point wider than its share, so neighbours overlap slightly rather than
    // meet at a fractional edge; the last bar's excess is clipped.
    canvas.fillRect({area.x() + barWidth * i, area.y(), barWidth + 0.5, barsHeight}, kBars[i]);
  }
  canvas.fillRect({area.x(), area.y() + barsHeight, area.width(), area.height() - barsHeight}, Color::rgb(24, 24, 32));

  // The ball swings across the bars, so motion shows in a recording as well as in stills.
  const double radius = std::min(area.width(), area.height()) * 0.08;
  // fmod wraps the time into one period and sin maps it to -1..1. At 2.5 seconds into the
  // 10-second period the swing is 1 and the ball is at the right.
  const double swing = std::sin(2 * std::numbers::pi * std::fmod(seconds, kBallPeriod) / kBallPeriod);
  // The travel is half the width less the radius, so at a swing of ±1 the ball just touches a
  // side; vertically it stays centred in the bars.
  const Point ballCentre{area.x() + area.width() / 2 + swing * (area.width() / 2 - radius), area.y() + barsHeight / 2};
  canvas.fillCircle(ballCentre, radius, Color::whiteColor());
  canvas.strokeCircle(ballCentre, radius, Color::blackColor(), std::max(1.0, radius / 8));

  // A fifth of the smaller side divided by 1.5, never below 8: a 300x200 area gives 200 * 0.2 /
  // 1.5 ≈ 26.7.
  const double fontSize = std::max(8.0, std::min(area.width(), area.height()) * kTimeTextShare / 1.5);
  TextLayout time(DateFormatter("HH:mm:ss").stringFromDate(seconds), Font::bold(fontSize));
  time.setColor(Color::whiteColor());
  time.setAlignment(TextAlignment::center);
  // Measured at the full width to get the text's height, which then centres it in the band.
  const double textHeight = time.measure({area.width(), 0}).height;
  const double bandHeight = area.height() - barsHeight;
  time.draw(canvas, {area.x(), area.y() + barsHeight + (bandHeight - textHeight) / 2, area.width(), textHeight});
  canvas.restore();
}

std::shared_ptr<Image> CameraScene::image(Size pixelSize, double seconds) {
  // Below one pixel on either side there is no picture, and the caller gets nullptr.
  if (pixelSize.width < 1 || pixelSize.height < 1) return nullptr;
  Canvas canvas(pixelSize, 1);
  draw(canvas, {0, 0, pixelSize.width, pixelSize.height}, seconds);
  return canvas.snapshot();
}

}  // namespace kit
