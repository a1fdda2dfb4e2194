/*
 * Draws the chat input bar's images. Each small icon is a path on a 24-unit grid. Helpers wrap
 * that path in a drawing lambda that fixes the icon's box, colour and line width, and strokeOnGrid
 * maps the grid onto the box. The sixteen animated emotions are generated creatures, and each one
 * is listed twice: a large picture and a small cover. chatInputImages gathers all of them.
 */
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "kit/gfx/Path.h"
#include "tools/bundle-images/Catalogue.h"
#include "tools/bundle-images/Glyphs.h"
#include "tools/bundle-images/Palette.h"

namespace bundle_images {

namespace {

constexpr kit::Color kBarGlyph = kit::Color::rgb(120, 120, 120);
constexpr kit::Color kPanelGlyph = kit::Color::rgb(110, 110, 110);

// Strokes `path`, drawn on a 24-unit grid, onto the square `box`.
void strokeOnGrid(kit::Canvas& canvas, const kit::Path& path, kit::Rect box, kit::Color color, double lineWidth) {
  // The save and restore pair keeps this translation and scaling from reaching later drawing on
  // the same canvas.
  canvas.save();
  canvas.translate(box.x(), box.y());
  // Example: a 24-point box keeps the grid at scale 1, while the 34-point squares of the more
  // panel scale it by 34 / 24, about 1.42.
  canvas.scaleBy(box.width() / 24, box.height() / 24);
  canvas.strokePath(path, color, lineWidth, kit::LineCap::round);
  canvas.restore();
}

kit::Path microphone() {
  return kit::Path::roundedRect({9, 3, 6, 11}, 3)
      .moveTo({6, 11})
      .curveTo({6, 19}, {18, 19}, {18, 11})
      .moveTo({12, 17})
      .lineTo({12, 21})
      .moveTo({8.5, 21})
      .lineTo({15.5, 21});
}

kit::Path keyboard() {
  kit::Path path = kit::Path::roundedRect({2.5, 6, 19, 12}, 2);
  for (double y : {9.5, 12.5}) {
    // A segment only 0.01 long, drawn with the round caps that strokeOnGrid uses, shows as a dot.
    // x runs 6, 9, 12, 15, 18, so each row gets five key dots.
    for (double x = 6; x <= 18; x += 3) path.moveTo({x, y}).lineTo({x + 0.01, y});
  }
  return path.moveTo({8, 15.5}).lineTo({16, 15.5});
}

kit::Path smiley() {
  return kit::Path::ellipse({3, 3, 18, 18})
      .moveTo({8, 14})
      .curveTo({9.5, 16.8}, {14.5, 16.8}, {16, 14})
      .moveTo({9, 9.5})
      .lineTo({9.01, 9.5})
      .moveTo({15, 9.5})
      .lineTo({15.01, 9.5});
}

kit::Path plusInCircle() {
  return kit::Path::ellipse({3, 3, 18, 18}).moveTo({12, 7.5}).lineTo({12, 16.5}).moveTo({7.5, 12}).lineTo({16.5, 12});
}

kit::Path backspace() {
  return kit::Path()
      .moveTo({8, 5})
      .lineTo({21, 5})
      .lineTo({21, 19})
      .lineTo({8, 19})
      .lineTo({2, 12})
      .close()
      .moveTo({11, 9})
      .lineTo({17, 15})
      .moveTo({17, 9})
      .lineTo({11, 15});
}

kit::Path returnArrow() {
  return kit::Path()
      .moveTo({19, 5})
      .lineTo({19, 11})
      .curveTo({19, 14}, {17, 15}, {14, 15})
      .lineTo({5, 15})
      .moveTo({9, 11})
      .lineTo({5, 15})
      .lineTo({9, 19});
}

// The appended circle becomes a separate subpath inside the pin, so stroking it draws a ring.
kit::Path locationPin() {
  return kit::Path()
      .moveTo({12, 21})
      .curveTo({6, 14}, {5, 11}, {5, 9})
      .curveTo({5, 5}, {8.5, 2.5}, {12, 2.5})
      .curveTo({15.5, 2.5}, {19, 5}, {19, 9})
      .curveTo({19, 11}, {18, 14}, {12, 21})
      .close()
      .append(kit::Path::ellipse({9.5, 6.5, 5, 5}));
}

kit::Path camera() {
  return kit::Path::roundedRect({2.5, 7, 19, 13}, 2)
      .moveTo({8, 7})
      .lineTo({9.5, 4})
      .lineTo({14.5, 4})
      .lineTo({16, 7})
      .append(kit::Path::ellipse({8, 9.5, 8, 8}));
}

kit::Path videoCamera() {
  return kit::Path::roundedRect({2.5, 7, 13, 10}, 2)
      .moveTo({15.5, 10.5})
      .lineTo({21.5, 7})
      .lineTo({21.5, 17})
      .lineTo({15.5, 13.5});
}

auto barButton(kit::Path path) {
  // The lambda keeps its own copy of the path. Insetting the 30-point canvas by 3 gives a 24-point
  // box, so the grid is drawn at its own scale.
  return [path](kit::Canvas& canvas) { strokeOnGrid(canvas, path, bounds(canvas).insetBy(3, 3), kBarGlyph, 1.4); };
}

auto moreItem(kit::Path path) {
  return [path](kit::Canvas& canvas) {
    // The 34-point square is centred and does not depend on the canvas size, which leaves a margin
    // of 13 points on each side of the 60-point panel images.
    strokeOnGrid(canvas, path, squareAround(bounds(canvas).center(), 34), kPanelGlyph, 1.3);
  };
}

auto moreItemGlyph(Glyph glyph) {
  return [glyph](kit::Canvas& canvas) {
    drawGlyph(canvas, glyph, squareAround(bounds(canvas).center(), 34), kPanelGlyph, 1.3);
  };
}

auto recordSign(kit::Path path) {
  // Insetting the 64-point canvas by 6 gives a 52-point box, so the grid scales by about 2.17.
  return [path](kit::Canvas& canvas) { strokeOnGrid(canvas, path, bounds(canvas).insetBy(6, 6), kWhite, 1.6); };
}

// The sixteen animated pictures' numbers, as the conversation screen names them.
constexpr std::array<int, 16> kEmotionNumbers{2, 7, 10, 12, 13, 18, 19, 20, 21, 22, 24, 27, 29, 30, 35, 40};

// A round little creature, each of the sixteen in its own colour with its own eyes and mouth.
void drawCreature(kit::Canvas& canvas, int index) {
  const kit::Rect box = bounds(canvas);
  const double side = box.width();
  // hue runs from 0 for index 0 up to 15 / 16 for index 15, spreading the sixteen colours around
  // the colour wheel.
  const double hue = index / 16.0;
  // A pastel of the hue: each channel between 150 and 250.
  const auto channel = [hue](double offset) { return 200 + 50 * std::cos(2 * std::numbers::pi * (hue + offset)); };
  // Example, index 0: red = 200 + 50·cos 0 = 250, and green = blue = 200 + 50·cos(2π/3) = 175,
  // which gives rgb(250, 175, 175).
  const kit::Color body = kit::Color::rgb(channel(0), channel(1.0 / 3), channel(2.0 / 3));
  const kit::Color ink = kit::Color::rgb(60, 50, 50);
  // Face coordinates are on the 24-unit grid, so unit converts them to points: 5 on the 120-point
  // picture and 2.5 on the 60-point cover.
  const double unit = side / 24;

  canvas.fillEllipse(box.insetBy(side * 0.08, side * 0.1), body);
  canvas.strokeEllipse(box.insetBy(side * 0.08, side * 0.1), ink.withAlpha(0.5), unit * 0.6);
  canvas.fillCircle({7 * unit, 14.5 * unit}, 1.6 * unit, kit::Color::rgb(255, 140, 150).withAlpha(0.7));
  canvas.fillCircle({17 * unit, 14.5 * unit}, 1.6 * unit, kit::Color::rgb(255, 140, 150).withAlpha(0.7));

  kit::Path face;
  // The eyes come from index % 4 and the mouth from (index / 4) % 4, so indexes 0 to 15 each get a
  // different pair. Example: index 6 gets the dot-and-dash eyes (case 2) and the round mouth (case
  // 1).
  switch (index % 4) {
    case 0: face.moveTo({7.5, 10.5}).lineTo({7.51, 10.5}).moveTo({16.5, 10.5}).lineTo({16.51, 10.5}); break;
    case 1:
      face.moveTo({6.5, 11})
          .curveTo({7.5, 9}, {9, 9}, {10, 11})
          .moveTo({14, 11})
          .curveTo({15, 9}, {16.5, 9}, {17.5, 11});
      break;
    case 2: face.moveTo({7.5, 10.5}).lineTo({7.51, 10.5}).moveTo({14, 10.5}).lineTo({17.5, 10.5}); break;
    default:
      face.moveTo({6.5, 9}).lineTo({9.5, 11}).lineTo({6.5, 13}).moveTo({17.5, 9}).lineTo({14.5, 11}).lineTo({17.5, 13});
      break;
  }
  switch ((index / 4) % 4) {
    case 0: face.moveTo({9, 15}).curveTo({10.5, 17.5}, {13.5, 17.5}, {15, 15}); break;
    case 1: face.append(kit::Path::ellipse({10.5, 14.5, 3, 3})); break;
    case 2: face.moveTo({9, 17}).curveTo({10.5, 15}, {13.5, 15}, {15, 17}); break;
    default:
      face.moveTo({9.5, 15.5}).lineTo({11, 16.5}).lineTo({12, 15.5}).lineTo({13, 16.5}).lineTo({14.5, 15.5});
      break;
  }
  // The case 0 eyes are near-zero segments, so the 2.4 stroke sets the size of those dots, and the
  // mouth is drawn with the same width.
  strokeOnGrid(canvas, face, box, ink, index % 4 == 0 ? 2.4 : 1.3);
}

std::string emotionName(int number) {
  const std::string digits = std::to_string(number);
  // The number is padded to three digits: 7 gives "icon_007" and 40 gives "icon_040".
  return "icon_" + std::string(3 - digits.size(), '0') + digits;
}

}  // namespace

std::vector<BundleImage> chatInputImages() {
  std::vector<BundleImage> images{
      {"chat_voice", {30, 30}, barButton(microphone())},
      {"chat_keyboard", {30, 30}, barButton(keyboard())},
      {"chat_face", {30, 30}, barButton(smiley())},
      {"chat_more", {30, 30}, barButton(plusInCircle())},
      {"chat_face_delete",
       {30, 24},
       [](kit::Canvas& canvas) {
         strokeOnGrid(canvas, backspace(), squareAround(bounds(canvas).center(), 24), kBarGlyph, 1.4);
       }},
      {"chat_record_microphone", {64, 64}, recordSign(microphone())},
      {"chat_record_cancel", {64, 64}, recordSign(returnArrow())},
      {"chat_more_photo", {60, 60}, moreItemGlyph(Glyph::photo)},
      {"chat_more_location", {60, 60}, moreItem(locationPin())},
      {"chat_more_camera", {60, 60}, moreItem(camera())},
      {"chat_more_audio_call", {60, 60}, moreItemGlyph(Glyph::phone)},
      {"chat_more_video_call", {60, 60}, moreItem(videoCamera())},
  };
  for (int index = 0; index < static_cast<int>(kEmotionNumbers.size()); ++index) {
    const std::string name = emotionName(kEmotionNumbers[static_cast<std::size_t>(index)]);
    // The picture and its cover draw the same creature. drawCreature sizes everything from the
    // canvas width, so it fills both 120 and 60 points.
    images.push_back({name, {120, 120}, [index](kit::Canvas& canvas) { drawCreature(canvas, index); }});
    images.push_back({name + "_cover", {60, 60}, [index](kit::Canvas& canvas) { drawCreature(canvas, index); }});
  }
  return images;
}

}  // namespace bundle_images
