/*
 * Draws the on-screen keyboard panel and turns touches on it into typing. The keys come from
 * keyboardKeys for the current keypad, page and width. They are cached, with their laid-out
 * labels, until the width changes or keysChanged clears the cache. A touch maps through keyAt to
 * an index into that cache; the index marks the pressed key while the finger is down and, on
 * release, types through the window or turns the page. Drawing and hit testing both shift the keys
 * down by the accessory's height, so the keys' area starts just below any accessory view.
 */
#include "kit/ui/KeyboardView.h"

#include <utility>

#include "kit/gfx/Canvas.h"
#include "kit/gfx/Font.h"
#include "kit/gfx/Path.h"
#include "kit/ui/Window.h"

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
// The system font's capitals and its small letters stand this much of its size above the
// baseline; a key centres them.
constexpr double capitalHeightInEm = 0.73;
constexpr double smallLetterHeightInEm = 0.53;

// A single lower-case ASCII letter is centred on its small-letter height; every other label, such
// as capitals, digits or "Go", uses the capital height.
double centredHeightInEm(const std::string& label) {
  const bool smallLetter = label.size() == 1 && label[0] >= 'a' && label[0] <= 'z';
  return smallLetter ? smallLetterHeightInEm : capitalHeightInEm;
}

// An outlined arrow pointing up, centred on `c`.
Path shiftArrow(Point c) {
  // The arrow's head is 18 points wide and its shaft 9, running from 9 above the centre to 8 below
  // it.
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
  // The tag is 22 wide and 16 tall with its point at the left; the cross sits 3 right of centre so
  // it falls in the tag's square body rather than in the point.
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

// Shift's arrow is filled while shift is on.
void drawSymbol(Canvas& canvas, const KeyboardKey& key, bool shifted) {
  // Only keys with an empty label come here, and only shift and backspace draw anything, so any
  // other face without a label stays blank. The fill goes before the stroke so the outline stays
  // on top.
  const Point centre = key.frame.center();
  if (key.face == KeyboardKeyFace::shift) {
    if (shifted) canvas.fillPath(shiftArrow(centre), inkColor);
    canvas.strokePath(shiftArrow(centre), inkColor, symbolLineWidth);
  }
  if (key.face == KeyboardKeyFace::backspace) drawBackspace(canvas, centre);
}

}  // namespace

KeyboardView::KeyboardView(Rect frame) : View(frame) { setBackgroundColor(panelColor); }

void KeyboardView::setAccessoryView(std::shared_ptr<View> accessory) {
  // The old accessory is taken out of the view tree before it is replaced, so two accessories
  // never stay on top of the keys.
  if (accessory == accessory_) return;
  if (accessory_) accessory_->removeFromSuperview();
  accessory_ = std::move(accessory);
  if (accessory_) addSubview(accessory_);
  // Layout stretches the new accessory to the width; display is needed because the keys move by
  // accessoryHeight.
  setNeedsLayout();
  setNeedsDisplay();
}

void KeyboardView::setKeypad(KeyboardType type, ReturnKeyType returnKey) {
  type_ = type;
  returnKey_ = returnKey;
  // A new keypad always reopens on its first page, even when the type is unchanged.
  page_ = firstPage(type);
  keysChanged();
}

void KeyboardView::setPage(KeyboardPage page) {
  // Turning to the page already shown keeps the cached keys and the pressed key.
  if (page == page_) return;
  page_ = page;
  keysChanged();
}

void KeyboardView::keysChanged() {
  // -1 never equals a width, so the next makeKeysIfNeeded rebuilds. The pressed index is dropped
  // because it indexes the old keys.
  keysWidth_ = -1;
  pressed_.reset();
  setNeedsDisplay();
}

// Built fresh on every call, not taken from the cache.
std::vector<KeyboardKey> KeyboardView::keys() const { return keyboardKeys(bounds().width(), type_, page_, returnKey_); }

std::optional<Rect> KeyboardView::frameOfKey(std::string_view name) const {
  for (const auto& key : keys()) {
    // Key frames are in the keys' area. With a zero origin and a 44-point accessory, a key at y 10
    // is reported at y 54.
    if (keyName(key) == name) return key.frame.offsetBy(bounds().x(), bounds().y() + accessoryHeight());
  }
  return std::nullopt;
}

void KeyboardView::layoutSubviews() {
  if (accessory_) accessory_->setFrame({0, 0, bounds().width(), accessory_->bounds().height()});
}

void KeyboardView::makeKeysIfNeeded() {
  // Any width change, or the -1 mark, rebuilds keys_ and labels_ together so labels_[i] always
  // belongs to keys_[i].
  if (keysWidth_ == bounds().width()) return;
  keysWidth_ = bounds().width();
  keys_ = keys();
  labels_.clear();
  for (const auto& key : keys_) {
    TextLayout& label = labels_.emplace_back(
        key.label, Font::system(key.face == KeyboardKeyFace::letter ? letterFontSize : nameFontSize));
    label.setColor(inkColor);
    label.setAlignment(TextAlignment::center);
  }
}

// MARK: touches

std::optional<std::size_t> KeyboardView::keyIndexUnder(const Touches& touches) {
  if (touches.empty()) return std::nullopt;
  const Point point = touches.front().locationInView(this);
  makeKeysIfNeeded();
  // Undoes draw's translation to reach the keys' area.
  const KeyboardKey* key = keyAt(keys_, {point.x - bounds().x(), point.y - bounds().y() - accessoryHeight()});
  if (!key) return std::nullopt;
  // keyAt answers a pointer into keys_, so the difference is the index; keys_ cannot be rebuilt
  // between the two lines.
  return static_cast<std::size_t>(key - keys_.data());
}

void KeyboardView::setPressed(std::optional<std::size_t> index) {
  // Skips the redraw while the finger moves within one key.
  if (index == pressed_) return;
  pressed_ = index;
  setNeedsDisplay();
}

void KeyboardView::touchesBegan(const Touches& touches) { setPressed(keyIndexUnder(touches)); }

void KeyboardView::touchesMoved(const Touches& touches) { setPressed(keyIndexUnder(touches)); }

void KeyboardView::touchesEnded(const Touches& touches) {
  // The key under the lifted finger is typed, not the one first touched; lifting away from every
  // key types nothing.
  const std::optional<std::size_t> index = keyIndexUnder(touches);
  setPressed(std::nullopt);
  // A copy: typing may move the first responder, which lays out other keys.
  if (index) press(KeyboardKey(keys_[*index]));
}

void KeyboardView::touchesCancelled(const Touches&) { setPressed(std::nullopt); }

void KeyboardView::press(const KeyboardKey& key) {
  // With no window, nothing is typed and shift and the mode change keys do not turn the page
  // either.
  Window* window = this->window();
  if (!window) return;
  switch (key.face) {
    case KeyboardKeyFace::letter:
      // Shift lasts for one letter.
      if (page_ == KeyboardPage::capitals) setPage(KeyboardPage::letters);
      window->sendText(key.label);
      break;
    case KeyboardKeyFace::space: window->sendText(" "); break;
    case KeyboardKeyFace::backspace: window->sendBackspace(); break;
    case KeyboardKeyFace::returnKey: window->sendReturn(); break;
    case KeyboardKeyFace::shift:
    case KeyboardKeyFace::modeChange: setPage(key.page); break;
  }
}

// MARK: drawing

// Character keys are white and the others grey; a pressed key, and shift while it is on, swap.
Color KeyboardView::keyColor(const KeyboardKey& key, bool pressed) const {
  bool light = !isFunctionKey(key.face);
  if (key.face == KeyboardKeyFace::shift && page_ == KeyboardPage::capitals) light = true;
  // Shift on shows light, and pressing inverts: shift on and pressed draws grey.
  if (pressed) light = !light;
  return light ? characterKeyColor : functionKeyColor;
}

void KeyboardView::draw(Canvas& canvas) {
  canvas.save();
  canvas.translate(bounds().x(), bounds().y() + accessoryHeight());
  makeKeysIfNeeded();
  for (std::size_t index = 0; index < keys_.size(); ++index) {
    const KeyboardKey& key = keys_[index];
    const TextLayout& label = labels_[index];
    // The same rounded rectangle one point lower, mostly covered by the key, leaves a one-point
    // shadow along its bottom.
    canvas.fillRoundedRect(key.frame.offsetBy(0, 1), keyCornerRadius, keyShadowColor);
    canvas.fillRoundedRect(key.frame, keyCornerRadius, keyColor(key, pressed_ == index));
    if (key.label.empty()) {
      drawSymbol(canvas, key, page_ == KeyboardPage::capitals);
      continue;
    }
    // The label's visible height is centred on the key's middle: a 22-point small letter gets its
    // baseline 22 × 0.53 / 2 ≈ 5.8 below midY. The text rectangle's top puts the layout's first
    // baseline there and runs to the key's bottom.
    const double baseline = key.frame.midY() + label.font().pointSize() * centredHeightInEm(key.label) / 2;
    const double top = baseline - label.firstBaseline();
    canvas.drawText(label, {key.frame.x(), top, key.frame.width(), key.frame.maxY() - top});
  }
  canvas.restore();
}

}  // namespace kit
