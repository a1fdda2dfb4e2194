/*
 * Draws one demo classroom picture per call on a canvas reused from frame to frame. It draws the
 * room with its drifting cloud and blackboard, then five children and a ball placed by the seconds
 * passed in, then a top band with the camera's name and the clock text, and encodes the result as
 * JPEG. Only the clock caption's text changes between frames; the others are laid out once in the
 * constructor.
 */
#include "server/camera/ClassroomScene.h"

#include <array>
#include <cmath>
#include <numbers>

#include "kit/gfx/Image.h"

namespace school {
namespace {

constexpr double kJpegQuality = 0.7;
constexpr std::array<kit::Color, 5> kShirts = {kit::Color::rgb(255, 149, 0), kit::Color::rgb(78, 157, 254),
                                               kit::Color::rgb(52, 199, 89), kit::Color::rgb(255, 59, 48),
                                               kit::Color::rgb(175, 82, 222)};

kit::TextLayout caption(const std::string& text, double size, kit::Color color) {
  kit::TextLayout layout(text, kit::Font::bold(size));
  layout.setColor(color);
  return layout;
}

}  // namespace

ClassroomScene::ClassroomScene(kit::Size pixelSize, std::string cameraName)
    : canvas_(pixelSize, 1),
      name_(caption(std::move(cameraName), pixelSize.height / 18, kit::Color::whiteColor())),
      clock_(caption("", pixelSize.height / 18, kit::Color::whiteColor())),
      board_(caption("认识颜色 红 黄 蓝", pixelSize.height / 16, kit::Color::whiteColor())) {
  board_.setAlignment(kit::TextAlignment::center);
  clock_.setAlignment(kit::TextAlignment::right);
}

kit::Data ClassroomScene::frame(double seconds, const std::string& clockText) {
  drawRoom(seconds);
  drawChildren(seconds);
  drawCaptions(clockText);
  return canvas_.snapshot()->jpegData(kJpegQuality);
}

void ClassroomScene::drawRoom(double seconds) {
  const double w = canvas_.size().width;
  const double h = canvas_.size().height;
  canvas_.clear(kit::Color::rgb(250, 240, 215));
  canvas_.fillRect({0, h * 0.68, w, h * 0.32}, kit::Color::rgb(196, 150, 100));
  // A window whose cloud drifts across.
  const kit::Rect window{w * 0.06, h * 0.14, w * 0.22, h * 0.3};
  canvas_.fillRect(window, kit::Color::rgb(150, 205, 250));
  canvas_.save();
  canvas_.clipToRect(window);
  // The cloud moves 8 pixels a second, starting 20 pixels left of the window, and wraps after the
  // window's width plus 40. In a 480-pixel-wide frame the window is 105.6 wide, so one pass takes
  // (105.6 + 40) / 8 = 18.2 s.
  const double cloudX = window.x() + std::fmod(seconds * 8, window.width() + 40) - 20;
  canvas_.fillEllipse({cloudX, window.y() + window.height() * 0.3, 36, 16}, kit::Color::whiteColor());
  // Restoring drops the clip, so the window frame and everything after it draw over the whole
  // canvas.
  canvas_.restore();
  canvas_.strokeRect(window, kit::Color::whiteColor(), 3);
  canvas_.fillRect({w * 0.38, h * 0.12, w * 0.44, h * 0.28}, kit::Color::rgb(40, 90, 60));
  canvas_.drawText(board_, {w * 0.38, h * 0.2, w * 0.44, h * 0.12});
  // Low tables.
  for (int i = 0; i < 3; ++i)
    canvas_.fillRect({w * (0.1 + 0.3 * i), h * 0.74, w * 0.2, h * 0.05}, kit::Color::rgb(240, 200, 120));
}

void ClassroomScene::drawChildren(double seconds) {
  const double w = canvas_.size().width;
  const double h = canvas_.size().height;
  for (std::size_t i = 0; i < kShirts.size(); ++i) {
    const double phase = seconds * 2 + static_cast<double>(i) * 1.3;
    // Children stand 0.18 of the width apart from 0.12, sway by up to 3% of the width and hop up
    // to 4% of the height. The 1.3 phase step keeps them out of step.
    const double x = w * (0.12 + 0.18 * static_cast<double>(i)) + std::sin(phase * 0.5) * w * 0.03;
    const double y = h * 0.6 - std::abs(std::sin(phase)) * h * 0.04;
    canvas_.fillRoundedRect({x - h * 0.045, y, h * 0.09, h * 0.13}, h * 0.02, kShirts[i]);
    canvas_.fillCircle({x, y - h * 0.04}, h * 0.045, kit::Color::rgb(255, 220, 185));
  }
  // A ball rolling to and fro over the floor.
  const double swing = (std::sin(seconds * std::numbers::pi / 3) + 1) / 2;
  canvas_.fillCircle({w * (0.1 + 0.8 * swing), h * 0.88}, h * 0.04, kit::Color::rgb(230, 60, 60));
}

void ClassroomScene::drawCaptions(const std::string& clockText) {
  const double w = canvas_.size().width;
  const double h = canvas_.size().height;
  // A translucent black band over the top 9% keeps the white captions readable over the room.
  canvas_.fillRect({0, 0, w, h * 0.09}, kit::Color::rgb(0, 0, 0, 0.45));
  canvas_.drawText(name_, {w * 0.02, h * 0.01, w * 0.45, h * 0.07});
  clock_.setText(clockText);
  canvas_.drawText(clock_, {w * 0.45, h * 0.01, w * 0.53, h * 0.07});
}

}  // namespace school
