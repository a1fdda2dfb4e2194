#pragma once

#include <string>

#include "kit/gfx/Color.h"
#include "kit/ui/TextView.h"

// A multi-line text view that shows a placeholder while it holds no text. The placeholder is
// shown as the view's own text in the placeholder colour; the view tells it from typed text by
// both the text and the colour, so typed text equal to the placeholder still counts.
//
// text(), setText() and setTextColor() hide the base class's: call them on an XMTextView.
class XMTextView : public kit::TextView {
 public:
  XMTextView();
  explicit XMTextView(kit::Rect frame);
  ~XMTextView() override;

  const std::string& placeholder() const { return placeholder_; }
  // Applies the end-of-editing rule at once, so an empty view shows the new placeholder; a
  // placeholder showing before is replaced, never kept as text.
  void setPlaceholder(std::string placeholder);
  const kit::Color& placeholderColor() const { return placeholderColor_; }
  // A placeholder showing takes the new colour.
  void setPlaceholderColor(kit::Color color);

  // The colour of typed text; a placeholder showing keeps the placeholder colour.
  void setTextColor(kit::Color color);
  // A non-empty text shows in the text colour; an empty one is ignored.
  void setText(const std::string& text);
  // Empty while the placeholder shows.
  std::string text() const;

  // What begin and end of editing do (the view observes its own notifications).
  void startEditing();
  void finishEditing();

 private:
  bool isShowingPlaceholder() const;

  std::string placeholder_;
  kit::Color placeholderColor_ = kit::Color::lightGrayColor();
  kit::Color contentColor_ = kit::Color::blackColor();
};
