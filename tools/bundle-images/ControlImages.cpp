#include "tools/bundle-images/Catalogue.h"
#include "tools/bundle-images/Glyphs.h"
#include "tools/bundle-images/Palette.h"

namespace bundle_images {

namespace {

// A white pill holding a field: the glyph stands left of a thin divider, the field to its right.
auto loginRow(Glyph glyph) {
  return [glyph](kit::Canvas& canvas) {
    const kit::Rect row = bounds(canvas);
    canvas.fillRoundedRect(row, row.height() / 2, kWhite);
    drawGlyph(canvas, glyph, squareAround({28, row.midY()}, 22), kBrand, 1.6);
    canvas.drawLine({48, row.midY() - 10}, {48, row.midY() + 10}, kSeparator, 1);
  };
}

auto roundedBar(kit::Color color, double radius) {
  return [color, radius](kit::Canvas& canvas) { canvas.fillRoundedRect(bounds(canvas), radius, color); };
}

// The white row behind a form field, its hairline border kept by the stretch caps.
void drawWhiteRow(kit::Canvas& canvas) {
  const kit::Rect row = bounds(canvas).insetBy(0.25, 0.25);
  canvas.fillRoundedRect(row, 4, kWhite);
  canvas.strokeRoundedRect(row, 4, kSeparator, 0.5);
}

void drawRemoveBadge(kit::Canvas& canvas) {
  const kit::Rect badge = bounds(canvas);
  canvas.fillCircle(badge.center(), badge.width() / 2 - 1, kit::Color::blackColor().withAlpha(0.55));
  drawGlyph(canvas, Glyph::cross, squareAround(badge.center(), 15), kWhite, 2.4);
}

void drawAddPhotoTile(kit::Canvas& canvas) {
  const kit::Rect tile = bounds(canvas).insetBy(1, 1);
  canvas.fillRoundedRect(tile, 4, kPlaceholderFill.withAlpha(0.6));
  canvas.strokePath(kit::Path::roundedRect(tile, 4), kPlaceholderGlyph, 1.5, kit::LineCap::butt, {5, 4});
  drawGlyph(canvas, Glyph::plus, squareAround(tile.center(), 44), kPlaceholderGlyph, 1.4);
}

}  // namespace

std::vector<BundleImage> controlImages() {
  return {
      {"login_user", {275, 47}, loginRow(Glyph::person)},
      {"login_pwd", {275, 47}, loginRow(Glyph::lock)},
      // A deeper blue than the backdrop behind it, so the bar stands out under its white title.
      {"login_btn",
       {275, 47},
       [](kit::Canvas& canvas) { canvas.fillRoundedRect(bounds(canvas), canvas.size().height / 2, kBrandDeep); }},
      {"fgt_tel", {13, 18}, centredGlyph(Glyph::phone, 20.5, kBrand, 1.75)},
      {"fgt_pwd", {14, 17}, centredGlyph(Glyph::lock, 21, kBrand, 1.75)},
      {"fgt_btn", {195, 48}, roundedBar(kBrand, 5)},
      {"tx_white_btn", {12, 12}, drawWhiteRow},
      {"tx_red_btn", {22, 22}, roundedBar(kWarningRed, 5)},
      {"cm_btn_longgreen", {345, 48}, roundedBar(kBrand, 5)},
      {"cm_cross", {20, 20}, drawRemoveBadge},
      {"cm_addimage", {96, 96}, drawAddPhotoTile},
      {"pmr_back", {10, 18}, centredGlyph(Glyph::chevronLeft, 22, kWhite, 2.2)},
      {"arrow_right", {7, 11}, centredGlyph(Glyph::chevronRight, 14.3, kArrowGrey, 2.4)},
  };
}

}  // namespace bundle_images
