#pragma once

#include <memory>
#include <string>

#include "kit/gfx/Font.h"
#include "kit/gfx/TextLayout.h"
#include "kit/ui/Control.h"
#include "kit/ui/KeyInput.h"
#include "kit/ui/TextRange.h"

namespace kit {

class TextField;

// Every method has the platform's default.
class TextFieldDelegate {
 public:
  virtual ~TextFieldDelegate() = default;
  virtual bool textFieldShouldBeginEditing(TextField& textField);
  virtual void textFieldDidBeginEditing(TextField& textField);
  virtual bool textFieldShouldEndEditing(TextField& textField);
  virtual void textFieldDidEndEditing(TextField& textField);
  // Whether typing may replace `range` (code points) of the text with `replacement`.
  virtual bool textField(TextField& textField, TextRange range, const std::string& replacement);
  virtual bool textFieldShouldClear(TextField& textField);
  virtual bool textFieldShouldReturn(TextField& textField);
};

enum class TextFieldViewMode { never, whileEditing, unlessEditing, always };
enum class TextBorderStyle { none, line, bezel, roundedRect };

// Posted with the field as object.
inline constexpr const char* TextFieldTextDidBeginEditingNotification = "UITextFieldTextDidBeginEditingNotification";
inline constexpr const char* TextFieldTextDidChangeNotification = "UITextFieldTextDidChangeNotification";
inline constexpr const char* TextFieldTextDidEndEditingNotification = "UITextFieldTextDidEndEditingNotification";

// A one-line editable text. A tap makes it the first responder (the keyboard shows); typed text
// is inserted at the end after the delegate agrees, and sends editing-changed; Return asks the
// delegate's should-return. Secure entry draws a dot per code point. Text wider than the field
// is clipped to it and, while editing, scrolls to keep its end in sight.
class TextField : public Control, public KeyInput {
 public:
  static constexpr double clearButtonSize = 19;

  TextField();
  explicit TextField(Rect frame);

  const std::string& text() const { return text_; }
  // Setting the text sends no events, as on the platform.
  void setText(std::string text);
  const std::string& placeholder() const { return placeholder_; }
  void setPlaceholder(std::string placeholder);
  const Font& font() const { return font_; }
  void setFont(Font font);
  const Color& textColor() const { return textColor_; }
  void setTextColor(Color color);
  TextAlignment textAlignment() const { return alignment_; }
  void setTextAlignment(TextAlignment alignment);
  bool isSecureTextEntry() const { return secure_; }
  void setSecureTextEntry(bool secure);
  TextFieldViewMode clearButtonMode() const { return clearButtonMode_; }
  void setClearButtonMode(TextFieldViewMode mode);
  const std::shared_ptr<View>& leftView() const { return leftView_; }
  void setLeftView(std::shared_ptr<View> view);
  TextFieldViewMode leftViewMode() const { return leftViewMode_; }
  void setLeftViewMode(TextFieldViewMode mode);
  TextBorderStyle borderStyle() const { return borderStyle_; }
  void setBorderStyle(TextBorderStyle style);
  bool isEditing() const { return editing_; }

  void setDelegate(std::weak_ptr<TextFieldDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<TextFieldDelegate> delegate() const { return delegate_.lock(); }

  // What is drawn for the text: the text, or a dot per code point when secure.
  std::string displayedText() const;
  // Where the text is drawn, inside the border, left view and clear button.
  Rect textRect() const;
  Rect clearButtonRect() const;
  bool isClearButtonShown() const;

  // KeyInput
  void deleteBackward() override;
  bool hasText() const override { return !text_.empty(); }

  bool canBecomeFirstResponder() const override;
  bool becomeFirstResponder() override;
  bool resignFirstResponder() override;
  void didBecomeFirstResponder() override;
  void didResignFirstResponder() override;

  Size sizeThatFits(Size size) const override;
  void layoutSubviews() override;
  void draw(Canvas& canvas) override;

 protected:
  void insertTypedText(const std::string& text) override;
  void endTracking(const Touch& touch) override;

 private:
  // Replaces `range` with `replacement` when the delegate agrees; answers whether it did.
  bool replace(TextRange range, const std::string& replacement);
  void clear();
  bool showsForMode(TextFieldViewMode mode) const;
  void textChanged();
  void drawBorder(Canvas& canvas) const;
  void drawCaret(Canvas& canvas, Rect rect, double y, double textWidth) const;
  void drawClearButton(Canvas& canvas) const;

  std::string text_;
  std::string placeholder_;
  Font font_ = Font::system(17);
  Color textColor_ = Color::blackColor();
  TextAlignment alignment_ = TextAlignment::left;
  bool secure_ = false;
  TextFieldViewMode clearButtonMode_ = TextFieldViewMode::never;
  std::shared_ptr<View> leftView_;
  TextFieldViewMode leftViewMode_ = TextFieldViewMode::never;
  TextBorderStyle borderStyle_ = TextBorderStyle::none;
  bool editing_ = false;
  std::weak_ptr<TextFieldDelegate> delegate_;
  TextLayout layout_;  // the displayed text
  TextLayout placeholderLayout_;
};

}  // namespace kit
