#include "kit/ui/KeyboardView.h"

#include <utility>

#include "kit/gfx/Canvas.h"
#include "kit/gfx/Font.h"
#include "kit/gfx/Path.h"

namespace kit {
namespace {

// The platform's light keyboard.
constexpr Color panelColor = Color::rgb(209, 212, 217);
constexpr Color characterKeyColor = Color::whiteColor();
constexpr Color functionKeyColor = Color::rgb(172, 179, 190);
constexpr Color keyShadowColor = Color::rgb(137, 139, 143);
constexpr Color inkColor = Color::blackColor();
constexpr double keyCornerRadius = 5;
constexpr double letterFontSize = 22;
constexpr double nameFontSize = 16;
constexpr double symbolLineWidth = 1.5;
// The system font's capitals stand this much of its size above the baseline; a key centres them.
constexpr double capitalHeightInEm = 0.73;

// An outlined arrow pointing up, centred on `c`.
Path shiftArrow(Point c) {
  return Path()
      .moveTo({c.x, c.y - 9})
      .lineTo({c.x + 9, c.y})
      .lineTo({c.x + 4.5, c.y})
      .lineTo({c.x + 4.5, c.y + 8})
      .lineTo({c.x - 4.5, c.y + 8})
      .lineTo({c.x - 4.5, c.y})
      .lineTo({c.x - 9, c.y})
      .close();
}

// A tag pointing left, centred on `c`, with a cross inside it.
void drawBackspace(Canvas& canvas, Point c) {
  Path tag = Path()
                 .moveTo({c.x - 11, c.y})
                 .lineTo({c.x - 5, c.y - 8})
                 .lineTo({c.x + 11, c.y - 8})
                 .lineTo({c.x + 11, c.y + 8})
                 .lineTo({c.x - 5, c.y + 8})
                 .close();
  canvas.strokePath(tag, inkColor, symbolLineWidth);
  const Point cross{c.x + 3, c.y};
  canvas.drawLine({cross.x - 3.5, cross.y - 3.5}, {cross.x + 3.5, cross.y + 3.5}, inkColor, symbolLineWidth,
                  LineCap::round);
  canvas.drawLine({cross.x - 3.5, cross.y + 3.5}, {cross.x + 3.5, cross.y - 3.5}, inkColor, symbolLineWidth,
                  LineCap::round);
}

void drawSymbol(Canvas& canvas, const KeyboardKey& key) {
  const Point centre = key.frame.center();
  if (key.face == KeyboardKeyFace::shift) canvas.strokePath(shiftArrow(centre), inkColor, symbolLineWidth);
  if (key.face == KeyboardKeyFace::backspace) drawBackspace(canvas, centre);
}

}  // namespace

KeyboardView::KeyboardView(Rect frame) : View(frame) { setBackgroundColor(panelColor); }

void KeyboardView::setAccessoryView(std::shared_ptr<View> accessory) {
  if (accessory == accessory_) return;
  if (accessory_) accessory_->removeFromSuperview();
  accessory_ = std::move(accessory);
  if (accessory_) addSubview(accessory_);
  setNeedsLayout();
  setNeedsDisplay();
}

void KeyboardView::setKeyboardType(KeyboardType type) {
  if (type == type_) return;
  type_ = type;
  keyCapsWidth_ = -1;
  setNeedsDisplay();
}

void KeyboardView::layoutSubviews() {
  if (accessory_) accessory_->setFrame({0, 0, bounds().width(), accessory_->bounds().height()});
}

const std::vector<KeyboardView::KeyCap>& KeyboardView::keyCaps() {
  if (keyCapsWidth_ == bounds().width()) return keyCaps_;
  keyCapsWidth_ = bounds().width();
  keyCaps_.clear();
  for (auto& key : keyboardKeys(keyCapsWidth_, type_)) {
    TextLayout label(key.label, Font::system(key.face == KeyboardKeyFace::letter ? letterFontSize : nameFontSize));
    label.setColor(inkColor);
    label.setAlignment(TextAlignment::center);
    keyCaps_.push_back({std::move(key), std::move(label)});
  }
  return keyCaps_;
}

void KeyboardView::draw(Canvas& canvas) {
  canvas.save();
  canvas.translate(bounds().x(), bounds().y() + accessoryHeight());
  for (const auto& [key, label] : keyCaps()) {
    canvas.fillRoundedRect(key.frame.offsetBy(0, 1), keyCornerRadius, keyShadowColor);
    canvas.fillRoundedRect(key.frame, keyCornerRadius, isFunctionKey(key.face) ? functionKeyColor : characterKeyColor);
    if (key.label.empty()) {
      drawSymbol(canvas, key);
      continue;
    }
    const double baseline = key.frame.midY() + label.font().pointSize() * capitalHeightInEm / 2;
    const double top = baseline - label.firstBaseline();
    canvas.drawText(label, {key.frame.x(), top, key.frame.width(), key.frame.maxY() - top});
  }
  canvas.restore();
}

}  // namespace kit
