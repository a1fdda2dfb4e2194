#include "kit/ui/TextView.h"

#include <cmath>

#include "kit/foundation/NotificationCenter.h"
#include "kit/gfx/Canvas.h"

namespace kit {

bool TextViewDelegate::textViewShouldBeginEditing(TextView&) { return true; }
void TextViewDelegate::textViewDidBeginEditing(TextView&) {}
bool TextViewDelegate::textViewShouldEndEditing(TextView&) { return true; }
void TextViewDelegate::textViewDidEndEditing(TextView&) {}
bool TextViewDelegate::textView(TextView&, TextRange, const std::string&) { return true; }
void TextViewDelegate::textViewDidChange(TextView&) {}

TextView::TextView() : TextView(Rect{}) {}

TextView::TextView(Rect frame) : ScrollView(frame) {
  layout_.setFont(Font::system(12));
  layout_.setNumberOfLines(0);
  layout_.setLineBreakMode(LineBreakMode::wordWrap);
  setBackgroundColor(Color::whiteColor());
  setAlwaysBounceVertical(true);
}

void TextView::layoutChanged() {
  setNeedsLayout();
  setNeedsDisplay();
}

void TextView::setText(std::string text) {
  layout_.setText(std::move(text));
  layoutChanged();
}

void TextView::setFont(Font font) {
  layout_.setFont(font);
  layoutChanged();
}

void TextView::setTextColor(Color color) {
  layout_.setColor(color);
  setNeedsDisplay();
}

void TextView::setTextAlignment(TextAlignment alignment) {
  layout_.setAlignment(alignment);
  setNeedsDisplay();
}

void TextView::setEditable(bool editable) {
  editable_ = editable;
  if (!editable) resignFirstResponder();
}

void TextView::setTextContainerInset(EdgeInsets inset) {
  textInset_ = inset;
  layoutChanged();
}

// MARK: editing

bool TextView::canBecomeFirstResponder() const { return editable_; }

bool TextView::becomeFirstResponder() {
  if (isFirstResponder()) return true;
  if (!canBecomeFirstResponder()) return false;
  if (auto d = delegate(); d && !d->textViewShouldBeginEditing(*this)) return false;
  return View::becomeFirstResponder();
}

bool TextView::resignFirstResponder() {
  if (!isFirstResponder()) return true;
  if (auto d = delegate(); d && !d->textViewShouldEndEditing(*this)) return false;
  return View::resignFirstResponder();
}

void TextView::didBecomeFirstResponder() {
  editing_ = true;
  if (auto d = delegate()) d->textViewDidBeginEditing(*this);
  NotificationCenter::defaultCenter().post(TextViewTextDidBeginEditingNotification, this);
}

void TextView::didResignFirstResponder() {
  editing_ = false;
  if (auto d = delegate()) d->textViewDidEndEditing(*this);
  NotificationCenter::defaultCenter().post(TextViewTextDidEndEditingNotification, this);
}

void TextView::insertTypedText(const std::string& text) { replace({codePointCount(this->text()), 0}, text); }

void TextView::deleteBackward() {
  std::size_t count = codePointCount(text());
  if (count > 0) replace({count - 1, 1}, "");
}

bool TextView::replace(TextRange range, const std::string& replacement) {
  if (!editable_) return false;
  if (auto d = delegate(); d && !d->textView(*this, range, replacement)) return false;
  layout_.setText(replacingCodePoints(text(), range, replacement));
  layoutChanged();
  scrollToCaret();
  if (auto d = delegate()) d->textViewDidChange(*this);
  NotificationCenter::defaultCenter().post(TextViewTextDidChangeNotification, this);
  return true;
}

void TextView::scrollToCaret() {
  // The caret is at the end of the text.
  layoutIfNeeded();
  const double lastLine = font().lineHeight() + textInset_.bottom;
  scrollRectToVisible({0, contentSize().height - lastLine, 1, lastLine}, false);
}

void TextView::touchesEnded(const Touches& touches) {
  ScrollView::touchesEnded(touches);
  if (editable_ && bounds().contains(touches.front().locationInView(this))) becomeFirstResponder();
}

// MARK: layout and drawing

Size TextView::sizeThatFits(Size size) const {
  double width = size.width - textInset_.left - textInset_.right;
  Size text = layout_.measure({width > 0 ? width : 0, 0});
  return {size.width, std::ceil(text.height) + textInset_.top + textInset_.bottom};
}

void TextView::layoutSubviews() {
  ScrollView::layoutSubviews();
  setContentSize({bounds().width(), sizeThatFits(bounds().size).height});
}

void TextView::draw(Canvas& canvas) {
  double width = bounds().width() - textInset_.left - textInset_.right;
  if (!text().empty() && width > 0) {
    double height = layout_.measure({width, 0}).height;
    layout_.draw(canvas, {textInset_.left, textInset_.top, width, height});
  }
  ScrollView::draw(canvas);
}

}  // namespace kit
