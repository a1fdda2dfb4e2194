/*
 * Draws the demo gate-camera photos. Each is a fixed 640×480 scene of the gate, a child and a
 * grown-up, with a dark translucent band along the top holding the picture's stamp and its caption
 * below the figures. The result is encoded as a JPEG at quality 0.85. drawMissing passes draw to
 * DrawnPictures::drawMissing, which handles the media folder and the stop request.
 */
#include "server/schoolday/SignPictures.h"

#include "kit/gfx/Canvas.h"
#include "server/seed/DrawnPictures.h"

namespace school {
namespace {

constexpr double kSignPictureQuality = 0.85;
constexpr kit::Size kSize{640, 480};

void drawGate(kit::Canvas& canvas) {
  // The shapes are painted back to front, so each later shape covers the earlier ones where they
  // overlap.
  canvas.clear(kit::Color::rgb(200, 222, 240));                             // sky
  canvas.fillRect({{0, 330}, {640, 150}}, kit::Color::rgb(170, 170, 160));  // the yard's paving
  canvas.fillRect({{60, 120}, {50, 240}}, kit::Color::rgb(190, 120, 90));   // gate posts
  canvas.fillRect({{530, 120}, {50, 240}}, kit::Color::rgb(190, 120, 90));
  canvas.fillRoundedRect({{40, 90}, {560, 50}}, 10, kit::Color::rgb(240, 120, 60));  // the arch
  // Six bars 18 apart, starting at x 130: the last starts at 130 + 5 × 18 = 220 and ends at 226,
  // well inside the post at x 530.
  for (int bar = 0; bar < 6; ++bar) {
    canvas.fillRect({{130.0 + bar * 18, 160}, {6, 200}}, kit::Color::rgb(90, 90, 90));  // the open gate
  }
  canvas.fillCircle({330, 250}, 28, kit::Color::rgb(250, 215, 180));  // a child with a school bag
  canvas.fillRoundedRect({{300, 280}, {60, 80}}, 14, kit::Color::rgb(78, 157, 254));
  canvas.fillRoundedRect({{350, 285}, {24, 50}}, 6, kit::Color::rgb(232, 101, 101));
  canvas.fillCircle({410, 220}, 34, kit::Color::rgb(250, 215, 180));  // the grown-up beside
  canvas.fillRoundedRect({{375, 256}, {70, 104}}, 16, kit::Color::rgb(120, 120, 140));
}

}  // namespace

kit::Data SignPictures::draw(const GatePicture& picture) {
  kit::Canvas canvas(kSize, 1);
  drawGate(canvas);
  const kit::Color white = kit::Color::whiteColor();
  // The band is 44 high with alpha 0.45, so the scene shows through. It holds the stamp's text
  // box, which runs from y 6 to 40.
  canvas.fillRect({{0, 0}, {640, 44}}, kit::Color::rgb(0, 0, 0, 0.45));
  DrawnPictures::drawText(canvas, picture.stamp, kit::Font::bold(26), white, {{16, 6}, {608, 34}},
                          kit::TextAlignment::left);
  // The caption box runs from y 400 to 460, on the paving below the figures, which end at y 360.
  DrawnPictures::drawText(canvas, picture.caption, kit::Font::bold(34), kit::Color::rgb(60, 60, 60),
                          {{0, 400}, {640, 60}}, kit::TextAlignment::center);
  // The picture's key is not drawn; DrawnPictures::drawMissing uses it.
  return DrawnPictures::jpeg(canvas, kSignPictureQuality);
}

std::vector<std::string> SignPictures::drawMissing(const std::vector<GatePicture>& pictures, MediaFolder& media,
                                                   std::stop_token stop) {
  return DrawnPictures::drawMissing(pictures, media, &SignPictures::draw, stop);
}

}  // namespace school
