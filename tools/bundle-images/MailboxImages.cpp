/*
 * Draws the mailbox screen's images: a heading mark, a handled check, a clock and a
 * received-message bubble, with the delete icon taken from the trash glyph. Every drawing except
 * the bubble's tail takes its geometry from the canvas size.
 */
#include "kit/gfx/Path.h"
#include "tools/bundle-images/Catalogue.h"
#include "tools/bundle-images/Glyphs.h"
#include "tools/bundle-images/Palette.h"

namespace bundle_images {

namespace {

// The mailbox heading's mark: a letter on a pale brand disc.
void drawMailboxMark(kit::Canvas& canvas) {
  const kit::Rect disc = bounds(canvas);
  canvas.fillEllipse(disc, kBrandMist);
  // Insetting 24% across and 32% down leaves a letter wider than it is tall: 31.2 × 21.6 on the
  // 60-point disc.
  const kit::Rect letter = disc.insetBy(disc.width() * 0.24, disc.height() * 0.32);
  canvas.strokeRect(letter, kBrand, 2);
  canvas.strokePath(kit::Path()
                        .moveTo({letter.minX(), letter.minY()})
                        .lineTo({letter.midX(), letter.midY()})
                        .lineTo({letter.maxX(), letter.minY()}),
                    kBrand, 2);
}

void drawHandledMark(kit::Canvas& canvas) {
  const kit::Rect mark = bounds(canvas);
  canvas.fillCircle(mark.center(), mark.width() / 2, kit::Color::rgb(102, 187, 106));
  canvas.strokePath(kit::Path()
                        .moveTo({mark.width() * 0.26, mark.height() * 0.52})
                        .lineTo({mark.width() * 0.44, mark.height() * 0.70})
                        .lineTo({mark.width() * 0.76, mark.height() * 0.34}),
                    kWhite, 1.4, kit::LineCap::round);
}

void drawClock(kit::Canvas& canvas) {
  const kit::Rect face = bounds(canvas);
  const kit::Point centre = face.center();
  canvas.strokeCircle(centre, face.width() / 2 - 1, kArrowGrey, 1.2);
  // The hands run from the centre up to a quarter of the height and right to 72% of the width; at
  // 15 points they end at (7.5, 3.75) and (10.8, 7.5).
  canvas.drawLine(centre, {centre.x, face.height() * 0.25}, kArrowGrey, 1.2, kit::LineCap::round);
  canvas.drawLine(centre, {face.width() * 0.72, centre.y}, kArrowGrey, 1.2, kit::LineCap::round);
}

// A received bubble: white, rounded, its tail on the left 20 points down (inside the caps).
void drawReceivedBubble(kit::Canvas& canvas) {
  // The body starts 8 points in to leave room for the tail, and it ends half a point short of the
  // other edges so its border stays inside the image.
  const kit::Rect body{8, 0.5, canvas.size().width - 8.5, canvas.size().height - 1};
  canvas.fillRoundedRect(body, 8, kWhite);
  canvas.strokeRoundedRect(body, 8, kSeparator, 0.5);
  // The fill reaches half a point into the body and covers its border beside the tail. The outline
  // is then stroked open, so no line separates the tail from the bubble.
  canvas.fillPath(kit::Path().moveTo({8.5, 14}).lineTo({1, 20}).lineTo({8.5, 24}).close(), kWhite);
  canvas.strokePath(kit::Path().moveTo({8, 14}).lineTo({1, 20}).lineTo({8, 24}), kSeparator, 0.5);
}

}  // namespace

std::vector<BundleImage> mailboxImages() {
  return {
      {"icon_yzxx", {60, 60}, drawMailboxMark},
      {"blue_del", {14, 14}, centredGlyph(Glyph::trash, 15, kBrand, 1.8)},
      {"ok_icon", {12, 12}, drawHandledMark},
      {"tx_time", {15, 15}, drawClock},
      {"chat_msg_receiver", {40, 40}, drawReceivedBubble},
  };
}

}  // namespace bundle_images
