#include <numbers>
#include <string>

#include "kit/gfx/Path.h"
#include "tools/bundle-images/Catalogue.h"
#include "tools/bundle-images/Glyphs.h"
#include "tools/bundle-images/Palette.h"

namespace bundle_images {

namespace {

constexpr kit::Color kReceivedWave = kit::Color::rgb(120, 120, 120);
constexpr kit::Color kEmptyGrey = kit::Color::rgb(214, 214, 214);

// A sent bubble: brand blue, rounded, its tail on the right 20 points down (inside the caps).
void drawSentBubble(kit::Canvas& canvas) {
  const double width = canvas.size().width;
  canvas.fillRoundedRect({0.5, 0.5, width - 8.5, canvas.size().height - 1}, 8, kBrandLight);
  canvas.fillPath(kit::Path().moveTo({width - 8.5, 14}).lineTo({width - 1, 20}).lineTo({width - 8.5, 24}).close(),
                  kBrandLight);
}

// A speaker's dot and `waves` sound waves; sent voices face left, towards the bubble's text.
auto voiceFrame(int waves, bool facesLeft, kit::Color color) {
  return [=](kit::Canvas& canvas) {
    const kit::Rect box = bounds(canvas);
    const kit::Point dot{facesLeft ? box.maxX() - 4 : box.minX() + 4, box.midY()};
    canvas.fillCircle(dot, 2, color);
    const double spread = std::numbers::pi / 4;
    const double direction = facesLeft ? std::numbers::pi : 0;
    for (int wave = 1; wave <= waves; ++wave) {
      canvas.strokePath(kit::Path().arc(dot, 4.5 * wave, direction - spread, direction + spread), color, 1.6,
                        kit::LineCap::round);
    }
  };
}

void addVoiceFrames(std::vector<BundleImage>& images, const std::string& side, bool facesLeft, kit::Color color) {
  images.push_back({"voice_" + side + "_full", {20, 20}, voiceFrame(3, facesLeft, color)});
  for (int frame = 0; frame < 4; ++frame) {
    images.push_back({"voice_" + side + "_0" + std::to_string(frame), {20, 20}, voiceFrame(frame, facesLeft, color)});
  }
}

// The group-detail mark: two heads on the navigation bar.
void drawGroupDetail(kit::Canvas& canvas) {
  const kit::Rect box = bounds(canvas);
  drawGlyph(canvas, Glyph::person, squareAround({box.midX() + 3, box.midY()}, 18), kWhite.withAlpha(0.6), 1.8);
  drawGlyph(canvas, Glyph::person, squareAround({box.midX() - 2, box.midY() + 1}, 18), kWhite, 1.8);
}

// The message tab's empty view: an empty speech bubble.
void drawEmptyMessages(kit::Canvas& canvas) {
  const kit::Rect box = bounds(canvas);
  drawGlyph(canvas, Glyph::bubble, squareAround(box.center(), box.height() * 0.8), kEmptyGrey, 1.2);
}

// The group avatar placeholder: two heads on a brand tile, like the system channels' tiles.
void drawGroupChatAvatar(kit::Canvas& canvas) {
  const kit::Rect tile = bounds(canvas);
  canvas.fillRoundedRect(tile, 8, kBrandLight);
  drawGlyph(canvas, Glyph::person, squareAround({tile.midX() + 5, tile.midY()}, tile.width() * 0.5),
            kWhite.withAlpha(0.6), 1.7);
  drawGlyph(canvas, Glyph::person, squareAround({tile.midX() - 4, tile.midY() + 2}, tile.width() * 0.5), kWhite, 1.7);
}

}  // namespace

std::vector<BundleImage> chatScreenImages() {
  std::vector<BundleImage> images{
      {"chat_msg_sender", {40, 40}, drawSentBubble},
      {"group_detail", {22, 22}, drawGroupDetail},
      {"u_head_icon",
       {22, 22},
       [](kit::Canvas& canvas) {
         drawGlyph(canvas, Glyph::person, squareAround(bounds(canvas).center(), 20), kWhite, 1.8);
       }},
      {"contact_icon",
       {20, 30},
       [](kit::Canvas& canvas) {
         drawGlyph(canvas, Glyph::person, squareAround(bounds(canvas).center(), 20), kWhite, 1.8);
       }},
      {"cm_empty", {200, 160}, drawEmptyMessages},
      {"msg_groupchat", {50, 50}, drawGroupChatAvatar},
  };
  addVoiceFrames(images, "sender", true, kWhite);
  addVoiceFrames(images, "receiver", false, kReceivedWave);
  return images;
}

}  // namespace bundle_images
