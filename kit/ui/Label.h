#pragma once

#include <string>

#include "kit/gfx/Font.h"
#include "kit/gfx/TextLayout.h"
#include "kit/ui/View.h"

namespace kit {

// A read-only text, vertically centred in its bounds. It keeps its TextLayout and measures again
// only when the text, the style or its width changes. With adjustsFontSizeToFitWidth a single
// line too wide for the bounds is drawn in a smaller font, down to minimumScaleFactor of the
// font's size, centred where the full-size line would be.
class Label : public View {
 public:
  Label();
  explicit Label(Rect frame);

  const std::string& text() const { return layout_.text(); }
  void setText(std::string text);
  const Font& font() const { return font_; }
  void setFont(Font font);
  const Color& textColor() const { return layout_.color(); }
  void setTextColor(Color color);
  TextAlignment textAlignment() const { return layout_.alignment(); }
  void setTextAlignment(TextAlignment alignment);
  // 0: as many lines as the text needs.
  int numberOfLines() const { return layout_.numberOfLines(); }
  void setNumberOfLines(int lines);
  LineBreakMode lineBreakMode() const { return layout_.lineBreakMode(); }
  void setLineBreakMode(LineBreakMode mode);
  bool adjustsFontSizeToFitWidth() const { return adjustsFontSizeToFitWidth_; }
  void setAdjustsFontSizeToFitWidth(bool adjusts);
  double minimumScaleFactor() const { return minimumScaleFactor_; }
  void setMinimumScaleFactor(double factor);

  // The font the text is drawn in at the current width (smaller than font() when shrunk).
  Font displayedFont() const;

  Size sizeThatFits(Size size) const override;
  void draw(Canvas& canvas) override;

 private:
  void textChanged();
  void fitToWidth() const;

  Font font_;
  bool adjustsFontSizeToFitWidth_ = false;
  double minimumScaleFactor_ = 0;
  // The layout in the displayed font; refitted when fittedWidth_ differs from the bounds' width.
  mutable TextLayout layout_;
  mutable double fittedWidth_ = -1;
};

}  // namespace kit
