#pragma once

#include <functional>
#include <string>
#include <vector>

#include "kit/gfx/TextLayout.h"
#include "kit/ui/View.h"

namespace kit {

// The column of index letters along a table's right edge. Touching or sliding over a letter
// reports its position; the touches stay here and never scroll the table.
class TableSectionIndexView : public View {
 public:
  static constexpr double width = 16;

  explicit TableSectionIndexView(std::function<void(int index)> onSelect);

  void setTitles(const std::vector<std::string>& titles);
  std::size_t count() const { return layouts_.size(); }
  void setTextColor(Color color);
  void setIdleBackgroundColor(Color color);
  void setTrackingBackgroundColor(Color color) { trackingBackground_ = color; }
  // The letter at a height in this view's bounds, or -1 when there are none.
  int indexAt(double y) const;

  void draw(Canvas& canvas) override;
  bool preventsAncestorGesture(const GestureRecognizer& recognizer) const override;
  void touchesBegan(const Touches& touches) override;
  void touchesMoved(const Touches& touches) override;
  void touchesEnded(const Touches& touches) override;
  void touchesCancelled(const Touches& touches) override;

 private:
  double entryHeight() const;
  double blockTop() const;
  void track(const Touch& touch);
  void setTracking(bool tracking);

  std::function<void(int)> onSelect_;
  std::vector<TextLayout> layouts_;
  Color textColor_ = Color::rgb(0, 122, 255);
  Color idleBackground_ = Color::clearColor();
  Color trackingBackground_ = Color::clearColor();
  int lastIndex_ = -1;
};

}  // namespace kit
