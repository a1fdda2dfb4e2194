/*
 * Keeps a placeholder in a text view by writing it as the base class's own text in the placeholder
 * colour. When editing ends on an empty view, the placeholder is put back. When editing begins, a
 * showing placeholder is cleared. The setters keep the two colours consistent with whichever text
 * is showing.
 */
#include "widgets/XMTextView.h"

#include "kit/foundation/NotificationCenter.h"

XMTextView::XMTextView() : XMTextView(kit::Rect{}) {}

XMTextView::XMTextView(kit::Rect frame) : kit::TextView(frame) {
  kit::TextView::setTextColor(contentColor_);
  // Only this view's editing; the observers go with the view (removed in the destructor).
  const kit::TextView* self = this;
  auto& center = kit::NotificationCenter::defaultCenter();
  center.addObserver(
      this, kit::TextViewTextDidBeginEditingNotification, [this](const kit::Notification&) { startEditing(); }, self);
  center.addObserver(
      this, kit::TextViewTextDidEndEditingNotification, [this](const kit::Notification&) { finishEditing(); }, self);
}

XMTextView::~XMTextView() { kit::NotificationCenter::defaultCenter().removeObserver(this); }

void XMTextView::setPlaceholder(std::string placeholder) {
  // Clearing the old placeholder first lets finishEditing see an empty view and show the new one.
  if (isShowingPlaceholder()) kit::TextView::setText({});
  placeholder_ = std::move(placeholder);
  finishEditing();
}

void XMTextView::setTextColor(kit::Color color) {
  // A placeholder showing keeps its colour, or it would count as text.
  if (!isShowingPlaceholder()) kit::TextView::setTextColor(color);
  contentColor_ = color;
}

void XMTextView::setPlaceholderColor(kit::Color color) {
  // The check runs before the colour changes, since afterwards the shown colour no longer matches
  // and the placeholder would look like typed text.
  const bool showing = isShowingPlaceholder();
  placeholderColor_ = color;
  if (showing) kit::TextView::setTextColor(color);
}

void XMTextView::setText(const std::string& text) {
  if (text.empty()) return;
  kit::TextView::setTextColor(contentColor_);
  kit::TextView::setText(text);
}

std::string XMTextView::text() const { return isShowingPlaceholder() ? std::string() : kit::TextView::text(); }

bool XMTextView::isShowingPlaceholder() const {
  return kit::TextView::text() == placeholder_ && textColor() == placeholderColor_;
}

void XMTextView::startEditing() {
  if (!isShowingPlaceholder()) return;
  kit::TextView::setText({});
  // Switching to the content colour here keeps typed characters from inheriting the placeholder
  // colour.
  kit::TextView::setTextColor(contentColor_);
}

void XMTextView::finishEditing() {
  if (kit::TextView::text().empty()) {
    kit::TextView::setText(placeholder_);
    kit::TextView::setTextColor(placeholderColor_);
  } else {
    kit::TextView::setTextColor(contentColor_);
  }
}
