#pragma once

#include <functional>
#include <optional>

#include "kit/gfx/TextLayout.h"
#include "kit/ui/AttributedText.h"
#include "kit/ui/View.h"

namespace kit {

// A label for attributed text, drawn from its top, wrapping by words over as many lines as it
// needs (or numberOfLines). Its links take taps: a touched link shows the highlight colour
// behind it, and a touch that ends on it calls linkTapped. Touches elsewhere go to the views
// beneath, so a cell under the label still takes its taps. heightForText measures exactly as
// the label draws, so a row sized by it never clips its text.
class RichTextLabel : public View {
 public:
  RichTextLabel();
  explicit RichTextLabel(Rect frame);

  // The height a text takes at a width in a font (whole points, rounded up).
  static double heightForText(const AttributedText& text, const Font& font, double width, int numberOfLines = 0);

  const AttributedText& attributedText() const { return text_; }
  void setAttributedText(AttributedText text);
  const Font& font() const { return layout_.font(); }
  void setFont(Font font);
  void setTextColor(Color color);
  int numberOfLines() const { return layout_.numberOfLines(); }
  void setNumberOfLines(int lines);
  const Color& linkHighlightColor() const { return highlightColor_; }
  void setLinkHighlightColor(Color color) { highlightColor_ = color; }
  void setLinkTapped(std::function<void(const TextLink&)> tapped) { linkTapped_ = std::move(tapped); }

  // The link under a point of the bounds, if any.
  const TextLink* linkAtPoint(Point point) const;
  // The link shown highlighted now.
  const TextLink* highlightedLink() const;

  Size sizeThatFits(Size size) const override;
  std::shared_ptr<View> hitTest(Point point) override;
  void draw(Canvas& canvas) override;
  void touchesBegan(const Touches& touches) override;
  void touchesEnded(const Touches& touches) override;
  void touchesCancelled(const Touches& touches) override;

 private:
  // The layout's runs: the text's own, and the highlight behind the touched link.
  void applyRuns();
  void setHighlighted(std::optional<std::size_t> link);

  AttributedText text_;
  mutable TextLayout layout_;
  Color highlightColor_ = Color::rgb(200, 200, 200);
  std::optional<std::size_t> highlighted_;
  std::function<void(const TextLink&)> linkTapped_;
};

}  // namespace kit
