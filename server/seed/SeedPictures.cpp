/*
 * Renders seed pictures as JPEG data. draw picks an 800 x 600 canvas for photos and 200 x 200 for
 * every other kind, paints it with drawPhoto or drawAvatar, and encodes it at quality 0.9.
 * drawMissing passes the pictures, the folder and draw as the renderer on to
 * DrawnPictures::drawMissing.
 */
#include "server/seed/SeedPictures.h"

#include "kit/gfx/Canvas.h"
#include "server/seed/DrawnPictures.h"

namespace school {
namespace {

constexpr double kSeedPictureQuality = 0.9;

// Blends from color (amount 0) toward other (amount 1), channel by channel: red 100 mixed with
// white at 0.25 gives 100 + 155 × 0.25 = 138.75.
kit::Color mixed(kit::Color color, kit::Color other, double amount) {
  return kit::Color::rgb(color.red + (other.red - color.red) * amount,
                         color.green + (other.green - color.green) * amount,
                         color.blue + (other.blue - color.blue) * amount);
}

std::string firstCharacter(const std::string& text) {
  if (text.empty()) return text;
  const auto lead = static_cast<unsigned char>(text[0]);
  // The length of the first UTF-8 sequence is read from its lead byte, so a multibyte letter is
  // never cut in half. "Émile" starts with 0xC3, which is below 0xe0, so two bytes are kept. If
  // the text is shorter than that length, substr stops at its end.
  const std::size_t length = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
  return text.substr(0, length);
}

void drawAvatar(kit::Canvas& canvas, const SeedPicture& picture) {
  const kit::Color white = kit::Color::whiteColor();
  canvas.clear(picture.color);
  // A disc of radius 84 centred on the canvas, a quarter of the way toward white, leaves a
  // 16-pixel border of the plain colour around the initial.
  canvas.fillCircle({100, 100}, 84, mixed(picture.color, white, 0.25));
  DrawnPictures::drawCentredText(canvas, firstCharacter(picture.label), kit::Font::bold(96), white,
                                 {{0, 0}, {200, 200}});
}

void drawPhoto(kit::Canvas& canvas, const SeedPicture& picture) {
  const kit::Color white = kit::Color::whiteColor();
  canvas.clear(mixed(picture.color, white, 0.6));                                                    // sky
  canvas.fillCircle({660, 110}, 60, kit::Color::rgb(255, 210, 80));                                  // sun
  canvas.fillRect({{0, 420}, {800, 180}}, mixed(picture.color, kit::Color::rgb(60, 140, 60), 0.7));  // grass
  canvas.fillRect({{90, 250}, {220, 180}}, mixed(picture.color, white, 0.1));                        // school house
  canvas.fillRect({{170, 340}, {60, 90}}, kit::Color::rgb(120, 80, 50));
  // Three figures 110 apart, at x = 420, 530 and 640. Their shirts move from the seed colour
  // toward red by 0, 0.35 and 0.7.
  for (int child = 0; child < 3; ++child) {  // children playing
    const double x = 420 + child * 110;
    const kit::Color shirt = mixed(picture.color, kit::Color::rgb(255, 90, 90), child * 0.35);
    canvas.fillCircle({x, 330}, 26, kit::Color::rgb(250, 215, 180));
    canvas.fillRoundedRect({{x - 30, 360}, {60, 80}}, 14, shirt);
  }
  DrawnPictures::drawCentredText(canvas, picture.label, kit::Font::bold(36), kit::Color::rgb(60, 60, 60),
                                 {{0, 500}, {800, 80}});
}

}  // namespace

kit::Data SeedPictures::draw(const SeedPicture& picture) {
  const bool isPhoto = picture.kind == SeedPicture::Kind::photo;
  // Photos are 800 x 600 and everything else, avatars included, is 200 x 200. The fixed
  // coordinates in drawPhoto and drawAvatar are laid out for these sizes.
  kit::Canvas canvas(isPhoto ? kit::Size{800, 600} : kit::Size{200, 200}, 1);
  if (isPhoto) {
    drawPhoto(canvas, picture);
  } else {
    drawAvatar(canvas, picture);
  }
  return DrawnPictures::jpeg(canvas, kSeedPictureQuality);
}

std::vector<std::string> SeedPictures::drawMissing(const std::vector<SeedPicture>& pictures, MediaFolder& media) {
  return DrawnPictures::drawMissing(pictures, media, &SeedPictures::draw);
}

}  // namespace school
