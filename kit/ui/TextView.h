#pragma once

#include <memory>
#include <string>

#include "kit/gfx/Font.h"
#include "kit/gfx/TextLayout.h"
#include "kit/ui/KeyInput.h"
#include "kit/ui/ScrollView.h"
#include "kit/ui/TextRange.h"

namespace kit {

class TextView;

// Every method has the platform's default.
class TextViewDelegate {
 public:
  virtual ~TextViewDelegate() = default;
  virtual bool textViewShouldBeginEditing(TextView& textView);
  virtual void textViewDidBeginEditing(TextView& textView);
  virtual bool textViewShouldEndEditing(TextView& textView);
  virtual void textViewDidEndEditing(TextView& textView);
  // Whether typing may replace `range` (code points) with `text` (Return arrives as "\n").
  virtual bool textView(TextView& textView, TextRange range, const std::string& text);
  virtual void textViewDidChange(TextView& textView);
};

// Posted with the text view as object.
inline constexpr const char* TextViewTextDidBeginEditingNotification = "UITextViewTextDidBeginEditingNotification";
inline constexpr const char* TextViewTextDidChangeNotification = "UITextViewTextDidChangeNotification";
inline constexpr const char* TextViewTextDidEndEditingNotification = "UITextViewTextDidEndEditingNotification";

// A scrolling, wrapping, multi-line text; editable ones become the first responder on a tap and
// take typed text at the end, Return included.
class TextView : public ScrollView, public KeyInput {
 public:
  TextView();
  explicit TextView(Rect frame);

  const std::string& text() const { return layout_.text(); }
  // Setting the text tells no delegate, as on the platform.
  void setText(std::string text);
  const Font& font() const { return layout_.font(); }
  void setFont(Font font);
  const Color& textColor() const { return layout_.color(); }
  void setTextColor(Color color);
  TextAlignment textAlignment() const { return layout_.alignment(); }
  void setTextAlignment(TextAlignment alignment);
  bool isEditable() const { return editable_; }
  void setEditable(bool editable);
  const EdgeInsets& textContainerInset() const { return textInset_; }
  void setTextContainerInset(EdgeInsets inset);
  bool isEditing() const { return editing_; }

  void setDelegate(std::weak_ptr<TextViewDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<TextViewDelegate> delegate() const { return delegate_.lock(); }

  // KeyInput
  void deleteBackward() override;
  bool hasText() const override { return !text().empty(); }

  bool canBecomeFirstResponder() const override;
  bool becomeFirstResponder() override;
  bool resignFirstResponder() override;
  void didBecomeFirstResponder() override;
  void didResignFirstResponder() override;

  Size sizeThatFits(Size size) const override;
  void layoutSubviews() override;
  void draw(Canvas& canvas) override;
  void touchesEnded(const Touches& touches) override;

 protected:
  void insertTypedText(const std::string& text) override;

 private:
  bool replace(TextRange range, const std::string& text);
  void layoutChanged();
  // Typing keeps the line being typed in sight, as the platform's text view does.
  void scrollToCaret();

  bool editable_ = true;
  bool editing_ = false;
  EdgeInsets textInset_{8, 5, 8, 5};
  std::weak_ptr<TextViewDelegate> delegate_;
  TextLayout layout_;
};

}  // namespace kit
