#pragma once

#include <memory>
#include <string>

#include "kit/ui/View.h"

namespace kit {
class ImageView;
class Label;
}  // namespace kit

// One day of the month calendar: the day number over an attendance mark.
class NimCalendarTileView : public kit::View {
 public:
  enum Style { defaultStyle = 0 };
  static constexpr double markWidth = 25;
  static constexpr double markHeight = 23;
  static constexpr double fontSize = 11;

  // The default style lays out the number and the mark; other styles leave the tile empty.
  explicit NimCalendarTileView(int style = defaultStyle);

  const std::shared_ptr<kit::Label>& label() const { return label_; }
  const std::shared_ptr<kit::ImageView>& qd_Image() const { return qd_Image_; }
  // The bundle image of the mark; empty: none.
  const std::string& mark() const { return mark_; }
  void setMark(std::string imageName);

  // Follows the selected day; it does not change the look.
  bool selected() const { return selected_; }
  void setSelected(bool selected) { selected_ = selected; }

  void layoutSubviews() override;

 private:
  void layoutWithDefaultStyle();

  std::shared_ptr<kit::Label> label_;
  std::shared_ptr<kit::ImageView> qd_Image_;
  std::string mark_;
  bool selected_ = false;
};
