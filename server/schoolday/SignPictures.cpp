#include "server/schoolday/SignPictures.h"

#include <filesystem>

#include "kit/gfx/Canvas.h"
#include "kit/gfx/Image.h"
#include "kit/gfx/TextLayout.h"
#include "server/media/MediaFolder.h"

namespace school {
namespace {

constexpr double kSignPictureQuality = 0.85;
constexpr kit::Size kSize{640, 480};

void drawText(kit::Canvas& canvas, const std::string& text, kit::Font font, kit::Color color, kit::Rect box,
              kit::TextAlignment alignment) {
  kit::TextLayout layout(text, font);
  layout.setColor(color);
  layout.setAlignment(alignment);
  canvas.drawText(layout, box);
}

void drawGate(kit::Canvas& canvas) {
  canvas.clear(kit::Color::rgb(200, 222, 240));                             // sky
  canvas.fillRect({{0, 330}, {640, 150}}, kit::Color::rgb(170, 170, 160));  // the yard's paving
  canvas.fillRect({{60, 120}, {50, 240}}, kit::Color::rgb(190, 120, 90));   // gate posts
  canvas.fillRect({{530, 120}, {50, 240}}, kit::Color::rgb(190, 120, 90));
  canvas.fillRoundedRect({{40, 90}, {560, 50}}, 10, kit::Color::rgb(240, 120, 60));  // the arch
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
  canvas.fillRect({{0, 0}, {640, 44}}, kit::Color::rgb(0, 0, 0, 0.45));
  drawText(canvas, picture.stamp, kit::Font::bold(26), white, {{16, 6}, {608, 34}}, kit::TextAlignment::left);
  drawText(canvas, picture.caption, kit::Font::bold(34), kit::Color::rgb(60, 60, 60), {{0, 400}, {640, 60}},
           kit::TextAlignment::center);
  const auto image = canvas.snapshot();
  return image ? image->jpegData(kSignPictureQuality) : kit::Data();
}

std::vector<std::string> SignPictures::drawMissing(const std::vector<GatePicture>& pictures, MediaFolder& media,
                                                   std::stop_token stop) {
  std::vector<std::string> failed;
  for (const auto& picture : pictures) {
    if (stop.stop_requested()) break;
    const auto path = media.pathOf(picture.key);
    if (path && std::filesystem::exists(*path)) continue;
    const kit::Data jpeg = draw(picture);
    const std::string_view bytes(reinterpret_cast<const char*>(jpeg.data()), jpeg.size());
    if (jpeg.empty() || !media.write(picture.key, bytes).ok()) failed.push_back(picture.key);
  }
  return failed;
}

}  // namespace school
