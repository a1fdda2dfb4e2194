/*
 * Builds two lists of bundle image entries, one for the school week screens and one for
 * attendance. Each entry is a name, a size in points and a drawing function. Most drawings come
 * from small factories that capture colour, text or glyph by value and return a lambda. That
 * lambda reads the canvas bounds when it runs, so each shape scales with its entry's size.
 */
#include <cmath>
#include <numbers>
#include <string>

#include "kit/gfx/Font.h"
#include "kit/gfx/Path.h"
#include "kit/gfx/TextLayout.h"
#include "tools/bundle-images/Catalogue.h"
#include "tools/bundle-images/Glyphs.h"
#include "tools/bundle-images/Gradient.h"
#include "tools/bundle-images/Palette.h"

namespace bundle_images {

namespace {

constexpr kit::Color kGreen = kit::Color::rgb(76, 196, 120);
constexpr kit::Color kOrange = kit::Color::rgb(255, 166, 64);
constexpr kit::Color kTodayRed = kit::Color::rgb(236, 62, 62);
constexpr kit::Color kGold = kit::Color::rgb(245, 190, 40);
constexpr kit::Color kSilver = kit::Color::rgb(176, 186, 198);
constexpr kit::Color kBronze = kit::Color::rgb(214, 140, 80);
// Dark enough to show on the white month page, light enough for the white day number on it.
constexpr kit::Color kAbsenceGrey = kit::Color::rgb(178, 178, 178);

// Measures the text's height within the box's size first. It then gives drawText a rect of that
// height whose top is midY minus half the height. A 40-point box with 16-point-high text gets a
// rect from y 12 to 28. Horizontal centring comes from the layout's alignment.
void drawCentredText(kit::Canvas& canvas, const std::string& text, kit::Rect box, double size, kit::Color color) {
  kit::TextLayout layout(text, kit::Font::bold(size));
  layout.setColor(color);
  layout.setAlignment(kit::TextAlignment::center);
  const double height = layout.measure(box.size).height;
  canvas.drawText(layout, {box.x(), box.midY() - height / 2, box.width(), height});
}

auto dayMark(kit::Color color) {
  return [color](kit::Canvas& canvas) {
    const kit::Rect mark = bounds(canvas);
    // The radius is half the width less 1, so a 40-point mark gets radius 19 and a one-point
    // margin. The height is never read.
    canvas.fillCircle(mark.center(), mark.width() / 2 - 1, color);
  };
}

auto barGlyph(Glyph glyph, double side, kit::Color color, double lineWidth) {
  return [=](kit::Canvas& canvas) {
    // The glyph's square has a fixed side, centred in the canvas, so it can be smaller than the
    // image. For example, a 20-point chevron sits inside a 40 × 35 button.
    drawGlyph(canvas, glyph, squareAround(bounds(canvas).center(), side), color, lineWidth);
  };
}

// A banner placeholder: the brand's gradient with a caption, under an advert that has not come.
auto banner(std::string caption, kit::Color from, kit::Color to) {
  return [=](kit::Canvas& canvas) {
    const kit::Rect area = bounds(canvas);
    canvas.fillLinearGradient(kit::Path::rect(area), {0, 0}, {area.width(), area.height()}, {{0, from}, {1, to}});
    // Six translucent white circles start at 10% of the width and step 17% apart, so the sixth is
    // centred at 95%. Even ones sit at 80% of the height and odd ones at 25%.
    for (int i = 0; i < 6; ++i) {
      canvas.fillCircle({area.width() * (0.1 + 0.17 * i), area.height() * (i % 2 ? 0.25 : 0.8)}, area.height() * 0.18,
                        kWhite.withAlpha(0.15));
    }
    drawCentredText(canvas, caption, area, area.height() * 0.3, kWhite);
  };
}

// The medal of a ranking place: a ribbon under a coin with the place on it.
auto medal(int place, kit::Color coin) {
  return [=](kit::Canvas& canvas) {
    const kit::Rect area = bounds(canvas);
    canvas.fillPath(kit::Path()
                        .moveTo({area.width() * 0.3, 0})
                        .lineTo({area.width() * 0.45, area.height() * 0.45})
                        .lineTo({area.width() * 0.15, area.height() * 0.45})
                        .lineTo({0, 0})
                        .close(),
                    kTodayRed);
    const double radius = area.height() * 0.34;
    // The coin rests one point above the bottom edge. On the 26 × 24 medal the radius is 8.16 and
    // the centre is at (9.36, 14.84).
    const kit::Point center{area.width() * 0.36, area.height() - radius - 1};
    canvas.fillCircle(center, radius, coin);
    canvas.strokeCircle(center, radius - 1.5, kWhite.withAlpha(0.7), 1);
    // The number's font is 1.1 times the radius, centred in the coin's bounding square.
    drawCentredText(canvas, std::to_string(place), {center.x - radius, center.y - radius, 2 * radius, 2 * radius},
                    radius * 1.1, kWhite);
  };
}

// The corner ribbon of a day card: a band across the top right corner.
auto ribbon(kit::Color color) {
  return [color](kit::Canvas& canvas) {
    // Only the width is read, so the band assumes a square canvas. On 50 × 50 it joins (15, 0) and
    // (31, 0) to (50, 19) and (50, 35).
    const double side = canvas.size().width;
    canvas.fillPath(kit::Path()
                        .moveTo({side * 0.3, 0})
                        .lineTo({side * 0.62, 0})
                        .lineTo({side, side * 0.38})
                        .lineTo({side, side * 0.7})
                        .close(),
                    color);
  };
}

// A round picture placeholder with the part of the day it stands for.
auto dayPartPlaceholder(std::string text, kit::Color color) {
  return [=](kit::Canvas& canvas) {
    const kit::Rect tile = bounds(canvas);
    // The tile is tinted with the text colour at 18% alpha, behind text at 42% of the height (16.8
    // points on a 40-point tile).
    canvas.fillRoundedRect(tile, 6, color.withAlpha(0.18));
    drawCentredText(canvas, text, tile, tile.height() * 0.42, color);
  };
}

void drawStar(kit::Canvas& canvas) {
  const kit::Rect area = bounds(canvas);
  const kit::Point center = area.center();
  const double outer = area.width() / 2 - 0.5;
  const double inner = outer * 0.45;
  kit::Path star;
  // Ten vertices alternate between the outer and inner radius at 36° steps, starting straight up
  // at −90°. The inner radius is 45% of the outer.
  for (int point = 0; point < 10; ++point) {
    const double angle = -std::numbers::pi / 2 + point * std::numbers::pi / 5;
    const double radius = point % 2 ? inner : outer;
    const kit::Point corner{center.x + radius * std::cos(angle), center.y + radius * std::sin(angle)};
    if (point == 0) {
      star.moveTo(corner);
    } else {
      star.lineTo(corner);
    }
  }
  canvas.fillPath(star.close(), kGold);
}

void drawUpArrow(kit::Canvas& canvas) {
  const kit::Size size = canvas.size();
  canvas.fillPath(
      kit::Path().moveTo({0, size.height}).lineTo({size.width / 2, 0}).lineTo({size.width, size.height}).close(),
      kit::Color::rgb(243, 243, 243));
}

void drawDeleteButton(kit::Canvas& canvas) {
  const kit::Rect area = bounds(canvas);
  // The trash glyph is a 14-point square centred at x 9. The label starts at x 18 in a
  // 16-point-high box centred vertically.
  drawGlyph(canvas, Glyph::trash, squareAround({9, area.midY()}, 14), kWarningRed, 1.8);
  kit::TextLayout layout("删除", kit::Font::system(11));
  layout.setColor(kWarningRed);
  canvas.drawText(layout, {18, area.midY() - 8, area.width() - 18, 16});
}

void drawWeekButton(kit::Canvas& canvas) {
  const kit::Rect area = bounds(canvas);
  // Uses the shorter side so the circle fits: on the 55 × 47 button the radius is 22.5. A 2-point
  // white ring is then drawn on the same circle.
  canvas.fillCircle(area.center(), std::min(area.width(), area.height()) / 2 - 1, kBrand);
  canvas.strokeCircle(area.center(), std::min(area.width(), area.height()) / 2 - 1, kWhite, 2);
}

void drawAddTile(kit::Canvas& canvas) {
  // The tile is inset one point so the 1.2-point dashed outline (4 on, 3 off) is not clipped at
  // the edges.
  const kit::Rect tile = bounds(canvas).insetBy(1, 1);
  canvas.strokePath(kit::Path::roundedRect(tile, 3), kPlaceholderGlyph, 1.2, kit::LineCap::butt, {4, 3});
  drawGlyph(canvas, Glyph::plus, squareAround(tile.center(), tile.width() * 0.6), kPlaceholderGlyph, 1.4);
}

}  // namespace

std::vector<BundleImage> schoolWeekImages() {
  return {
      {"img_course", {375, 79}, banner("课程安排", kBrandLight, kBrandDeep)},
      {"img_food", {375, 79}, banner("营养餐谱", kit::Color::rgb(255, 183, 77), kit::Color::rgb(240, 120, 60))},
      {"btn_week", {55, 47}, drawWeekButton},
      {"week_a", {50, 50}, ribbon(kBrand)},
      {"week_b", {50, 50}, ribbon(kTodayRed)},
      {"c_shang", {40, 40}, dayPartPlaceholder("上", kOrange)},
      {"c_xia", {40, 40}, dayPartPlaceholder("下", kBrand)},
      {"f_zao", {40, 40}, dayPartPlaceholder("早", kOrange)},
      {"f_wu", {40, 40}, dayPartPlaceholder("午", kGreen)},
      {"f_wan", {40, 40}, dayPartPlaceholder("晚", kBrand)},
      {"green_btn", {40, 22}, [](kit::Canvas& canvas) { canvas.fillRoundedRect(bounds(canvas), 4, kGreen); }},
      {"icon_up", {14, 6}, drawUpArrow},
      {"icon_delete", {40, 18}, drawDeleteButton},
      {"star", {15, 15}, drawStar},
      {"g_img_add", {60, 60}, drawAddTile},
  };
}

std::vector<BundleImage> attendanceImages() {
  return {
      {"mj_sign_a", {40, 40}, dayMark(kGreen)},
      {"mj_sign_b", {40, 40}, dayMark(kOrange)},
      {"mj_sign_d", {40, 40}, dayMark(kAbsenceGrey)},
      {"mj_more", {22, 22}, barGlyph(Glyph::plus, 22, kWhite, 2)},
      {"btn_left", {40, 35}, barGlyph(Glyph::chevronLeft, 20, kBrand, 2)},
      {"btn_right", {40, 35}, barGlyph(Glyph::chevronRight, 20, kBrand, 2)},
      {"img_sign", {375, 71}, banner("宝贝签到", kit::Color::rgb(129, 199, 132), kit::Color::rgb(56, 160, 90))},
      {"mj_rank_1", {26, 24}, medal(1, kGold)},
      {"mj_rank_2", {26, 24}, medal(2, kSilver)},
      {"mj_rank_3", {26, 24}, medal(3, kBronze)},
      {"mj_icon_edit", {20, 20}, barGlyph(Glyph::feedback, 20, kWhite, 1.8)},
      {"mj_icon_djbb", {20, 20}, barGlyph(Glyph::child, 20, kWhite, 1.8)},
      {"mj_icon_logs", {20, 20}, barGlyph(Glyph::grid, 20, kWhite, 1.8)},
  };
}

}  // namespace bundle_images
