#pragma once

#include <string>
#include <vector>

#include "kit/gfx/Font.h"
#include "kit/ui/Control.h"

namespace kit {

// Equal-width segments with titles; touching one selects it and sends value-changed.
class SegmentedControl : public Control {
 public:
  static constexpr int noSegment = -1;

  SegmentedControl();
  explicit SegmentedControl(std::vector<std::string> items);

  const std::vector<std::string>& items() const { return items_; }
  void setItems(std::vector<std::string> items);
  int numberOfSegments() const { return static_cast<int>(items_.size()); }
  std::string titleForSegment(int index) const;
  void setTitle(std::string title, int index);
  int selectedSegmentIndex() const { return selected_; }
  // Sends no event, as on the platform; out-of-range indexes select nothing.
  void setSelectedSegmentIndex(int index);
  const Color& tintColor() const { return tintColor_; }
  void setTintColor(Color color);
  const Font& font() const { return font_; }
  void setFont(Font font);

  // The segment under a point in bounds coordinates, or noSegment.
  int segmentAtPoint(Point point) const;
  Rect segmentRect(int index) const;

  Size sizeThatFits(Size size) const override;
  void draw(Canvas& canvas) override;

 protected:
  bool beginTracking(const Touch& touch) override;

 private:
  Color selectedTitleColor() const;
  std::vector<std::string> items_;
  int selected_ = noSegment;
  Color tintColor_ = Color::rgb(0, 122, 255);
  Font font_ = Font::system(13);
};

}  // namespace kit
