#pragma once

#include "kit/ui/Control.h"

namespace kit {

// A row of dots, one per page, the current one highlighted. A tap on either side of the current
// dot moves one page that way and sends value-changed.
class PageControl : public Control {
 public:
  static constexpr double dotSize = 7;
  static constexpr double dotSpacing = 9;

  PageControl();
  explicit PageControl(Rect frame);

  int numberOfPages() const { return pages_; }
  void setNumberOfPages(int pages);
  int currentPage() const { return current_; }
  // Clamped to the pages.
  void setCurrentPage(int page);
  bool hidesForSinglePage() const { return hidesForSinglePage_; }
  void setHidesForSinglePage(bool hides);
  const Color& pageIndicatorTintColor() const { return dotColor_; }
  void setPageIndicatorTintColor(Color color);
  const Color& currentPageIndicatorTintColor() const { return currentDotColor_; }
  void setCurrentPageIndicatorTintColor(Color color);

  Size sizeForNumberOfPages(int pages) const;
  Size sizeThatFits(Size size) const override;
  void draw(Canvas& canvas) override;

 protected:
  void endTracking(const Touch& touch) override;

 private:
  int pages_ = 0;
  int current_ = 0;
  bool hidesForSinglePage_ = false;
  Color dotColor_ = Color::white(1, 0.2);
  Color currentDotColor_ = Color::whiteColor();
};

}  // namespace kit
