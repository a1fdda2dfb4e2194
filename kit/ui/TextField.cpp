#include "kit/ui/TextField.h"

#include <algorithm>
#include <cmath>

#include "kit/foundation/NotificationCenter.h"
#include "kit/gfx/Canvas.h"
#include "kit/ui/Window.h"

namespace kit {
namespace {

constexpr double borderPadding = 7;
constexpr double clearButtonMargin = 6;
constexpr double caretWidth = 2;
constexpr const char* secureDot = "\u2022";
constexpr Color placeholderColor = Color::rgb(199, 199, 205);
constexpr Color caretColor = Color::rgb(0, 122, 255);

}  // namespace

bool TextFieldDelegate::textFieldShouldBeginEditing(TextField&) { return true; }
void TextFieldDelegate::textFieldDidBeginEditing(TextField&) {}
bool TextFieldDelegate::textFieldShouldEndEditing(TextField&) { return true; }
void TextFieldDelegate::textFieldDidEndEditing(TextField&) {}
bool TextFieldDelegate::textField(TextField&, TextRange, const std::string&) { return true; }
bool TextFieldDelegate::textFieldShouldClear(TextField&) { return true; }
bool TextFieldDelegate::textFieldShouldReturn(TextField&) { return true; }

TextField::TextField() : TextField(Rect{}) {}

TextField::TextField(Rect frame) : Control(frame) {
  for (TextLayout* layout : {&layout_, &placeholderLayout_}) {
    layout->setFont(font_);
    layout->setNumberOfLines(1);
    layout->setLineBreakMode(LineBreakMode::truncateTail);
  }
  layout_.setColor(textColor_);
  placeholderLayout_.setColor(placeholderColor);
}

// MARK: properties

void TextField::setText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  layout_.setText(displayedText());
  setNeedsLayout();
  setNeedsDisplay();
}

void TextField::setPlaceholder(std::string placeholder) {
  placeholder_ = std::move(placeholder);
  placeholderLayout_.setText(placeholder_);
  setNeedsDisplay();
}

void TextField::setFont(Font font) {
  font_ = font;
  layout_.setFont(font);
  placeholderLayout_.setFont(font);
  setNeedsDisplay();
}

void TextField::setTextColor(Color color) {
  textColor_ = color;
  layout_.setColor(color);
  setNeedsDisplay();
}

void TextField::setTextAlignment(TextAlignment alignment) {
  alignment_ = alignment;
  layout_.setAlignment(alignment);
  placeholderLayout_.setAlignment(alignment);
  setNeedsDisplay();
}

void TextField::setSecureTextEntry(bool secure) {
  secure_ = secure;
  layout_.setText(displayedText());
  setNeedsDisplay();
}

void TextField::setClearButtonMode(TextFieldViewMode mode) {
  clearButtonMode_ = mode;
  setNeedsDisplay();
}

void TextField::setLeftView(std::shared_ptr<View> view) {
  if (leftView_) leftView_->removeFromSuperview();
  leftView_ = std::move(view);
  if (leftView_) addSubview(leftView_);
  setNeedsLayout();
}

void TextField::setLeftViewMode(TextFieldViewMode mode) {
  leftViewMode_ = mode;
  setNeedsLayout();
}

void TextField::setBorderStyle(TextBorderStyle style) {
  borderStyle_ = style;
  setNeedsDisplay();
}

std::string TextField::displayedText() const {
  if (!secure_) return text_;
  std::string dots;
  for (std::size_t i = codePointCount(text_); i > 0; --i) dots += secureDot;
  return dots;
}

bool TextField::showsForMode(TextFieldViewMode mode) const {
  switch (mode) {
    case TextFieldViewMode::never: return false;
    case TextFieldViewMode::whileEditing: return editing_;
    case TextFieldViewMode::unlessEditing: return !editing_;
    case TextFieldViewMode::always: return true;
  }
  return false;
}

bool TextField::isClearButtonShown() const { return hasText() && showsForMode(clearButtonMode_); }

Rect TextField::clearButtonRect() const {
  const Rect& b = bounds();
  return {b.maxX() - clearButtonMargin - clearButtonSize, b.y() + (b.height() - clearButtonSize) / 2, clearButtonSize,
          clearButtonSize};
}

Rect TextField::textRect() const {
  Rect rect = bounds();
  double padding = borderStyle_ == TextBorderStyle::none ? 0 : borderPadding;
  double left = padding, right = padding;
  if (leftView_ && showsForMode(leftViewMode_)) left = leftView_->frame().maxX() - bounds().x();
  if (isClearButtonShown()) right = clearButtonSize + 2 * clearButtonMargin;
  return {rect.x() + left, rect.y(), std::max(0.0, rect.width() - left - right), rect.height()};
}

// MARK: editing

bool TextField::canBecomeFirstResponder() const { return isEnabled(); }

bool TextField::becomeFirstResponder() {
  if (isFirstResponder()) return true;
  if (!canBecomeFirstResponder()) return false;
  if (auto d = delegate(); d && !d->textFieldShouldBeginEditing(*this)) return false;
  return View::becomeFirstResponder();
}

bool TextField::resignFirstResponder() {
  if (!isFirstResponder()) return true;
  if (auto d = delegate(); d && !d->textFieldShouldEndEditing(*this)) return false;
  return View::resignFirstResponder();
}

void TextField::didBecomeFirstResponder() {
  editing_ = true;
  setNeedsLayout();
  setNeedsDisplay();
  if (auto d = delegate()) d->textFieldDidBeginEditing(*this);
  NotificationCenter::defaultCenter().post(TextFieldTextDidBeginEditingNotification, this);
  sendActions(ControlEvent::editingDidBegin);
}

void TextField::didResignFirstResponder() {
  editing_ = false;
  setNeedsLayout();
  setNeedsDisplay();
  if (auto d = delegate()) d->textFieldDidEndEditing(*this);
  NotificationCenter::defaultCenter().post(TextFieldTextDidEndEditingNotification, this);
  sendActions(ControlEvent::editingDidEnd);
}

void TextField::insertTypedText(const std::string& text) {
  if (text == "\n") {
    auto d = delegate();
    if (!d || d->textFieldShouldReturn(*this)) sendActions(ControlEvent::editingDidEndOnExit);
    return;
  }
  replace({codePointCount(text_), 0}, text);
}

void TextField::deleteBackward() {
  std::size_t count = codePointCount(text_);
  if (count > 0) replace({count - 1, 1}, "");
}

bool TextField::replace(TextRange range, const std::string& replacement) {
  if (auto d = delegate(); d && !d->textField(*this, range, replacement)) return false;
  text_ = replacingCodePoints(text_, range, replacement);
  textChanged();
  return true;
}

void TextField::clear() {
  if (auto d = delegate(); d && !d->textFieldShouldClear(*this)) return;
  text_.clear();
  textChanged();
}

void TextField::textChanged() {
  layout_.setText(displayedText());
  setNeedsLayout();
  setNeedsDisplay();
  sendActions(ControlEvent::editingChanged);
  NotificationCenter::defaultCenter().post(TextFieldTextDidChangeNotification, this);
}

void TextField::endTracking(const Touch& touch) {
  Point point = touch.locationInView(this);
  if (!bounds().contains(point)) return;
  if (editing_ && isClearButtonShown() &&
      clearButtonRect().insetBy(-clearButtonMargin, -clearButtonMargin).contains(point)) {
    clear();
    return;
  }
  becomeFirstResponder();
}

// MARK: layout and drawing

Size TextField::sizeThatFits(Size size) const {
  double padding = borderStyle_ == TextBorderStyle::none ? 0 : borderPadding;
  return {size.width, std::ceil(font_.lineHeight()) + padding};
}

void TextField::layoutSubviews() {
  if (!leftView_) return;
  bool shown = showsForMode(leftViewMode_);
  leftView_->setHidden(!shown);
  Size size = leftView_->bounds().size;
  const Rect& b = bounds();
  leftView_->setFrame({b.x(), b.y() + (b.height() - size.height) / 2, size.width, size.height});
}

void TextField::drawBorder(Canvas& canvas) const {
  const Rect& b = bounds();
  switch (borderStyle_) {
    case TextBorderStyle::none: break;
    case TextBorderStyle::line: canvas.strokeRect(b.insetBy(0.5, 0.5), Color::blackColor(), 1); break;
    case TextBorderStyle::bezel: canvas.strokeRect(b.insetBy(0.5, 0.5), Color::grayColor(), 1); break;
    case TextBorderStyle::roundedRect:
      canvas.fillRoundedRect(b, 5, Color::whiteColor());
      canvas.strokeRoundedRect(b.insetBy(0.25, 0.25), 5, Color::rgb(204, 204, 204), 0.5);
      break;
  }
}

// While editing, text wider than the field scrolls so its end (where typing goes) stays in
// sight; otherwise it starts at the left. Either way nothing is drawn outside the text rect:
// a run without break opportunities, such as secure dots, cannot be truncated.
void TextField::draw(Canvas& canvas) {
  drawBorder(canvas);
  Rect rect = textRect();
  double lineHeight = font_.lineHeight();
  double y = rect.y() + (rect.height() - lineHeight) / 2;
  double textWidth = text_.empty() ? 0 : layout_.measure({0, 0}).width;
  bool scrolled = editing_ && textWidth > rect.width() - caretWidth;
  canvas.save();
  canvas.clipToRect(rect);
  if (text_.empty()) {
    if (!placeholder_.empty()) placeholderLayout_.draw(canvas, {rect.x(), y, rect.width(), lineHeight});
  } else if (scrolled) {
    // One pixel to spare, so rounding never wraps the line it was measured as.
    double left = rect.maxX() - caretWidth - textWidth;
    layout_.draw(canvas, {left, y, textWidth + 1, lineHeight});
  } else {
    layout_.draw(canvas, {rect.x(), y, rect.width(), lineHeight});
  }
  canvas.restore();
  if (editing_) drawCaret(canvas, rect, y, std::min(textWidth, rect.width()));
  if (isClearButtonShown()) drawClearButton(canvas);
}

void TextField::drawCaret(Canvas& canvas, Rect rect, double y, double textWidth) const {
  double x = rect.x();
  if (alignment_ == TextAlignment::center)
    x += (rect.width() + textWidth) / 2;
  else if (alignment_ == TextAlignment::right)
    x = rect.maxX();
  else
    x += textWidth;
  canvas.fillRect({std::min(x, rect.maxX() - caretWidth), y, caretWidth, font_.lineHeight()}, caretColor);
}

void TextField::drawClearButton(Canvas& canvas) const {
  Rect button = clearButtonRect();
  canvas.fillEllipse(button, Color::rgb(142, 142, 147));
  Rect cross = button.insetBy(6, 6);
  canvas.drawLine(cross.origin, {cross.maxX(), cross.maxY()}, Color::whiteColor(), 1.5);
  canvas.drawLine({cross.maxX(), cross.minY()}, {cross.minX(), cross.maxY()}, Color::whiteColor(), 1.5);
}

}  // namespace kit
