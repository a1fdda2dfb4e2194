#pragma once

#include <memory>

#include "kit/ui/View.h"

namespace kit {
class Button;
class ImageView;
class TextField;
}  // namespace kit

// The composer's lower section: the "更多" row, and under it the panel, hidden at first, with the
// child's height and weight and the copy-to-class-circle option. The composer hangs its actions
// on the two buttons.
class GrowMorePanel : public kit::View {
 public:
  static constexpr const char* moreTitle = "更多";
  static constexpr const char* syncTitle = "同步一次到班级圈";

  explicit GrowMorePanel(double width);

  const std::shared_ptr<kit::Button>& moreButton() const { return moreButton_; }
  const std::shared_ptr<kit::Button>& syncButton() const { return syncButton_; }
  const std::shared_ptr<kit::TextField>& tfheight() const { return tfheight_; }
  const std::shared_ptr<kit::TextField>& tfweight() const { return tfweight_; }

  bool isOpen() const;
  // Shows or hides the panel and turns the arrow to match; typed values stay either way.
  void setOpen(bool open);
  void setSynced(bool synced);

 private:
  std::shared_ptr<kit::TextField> addMeasureRow(int row, const char* title, const char* unit);

  double rowHeight_;
  std::shared_ptr<kit::Button> moreButton_;
  std::shared_ptr<kit::ImageView> arrow_;
  std::shared_ptr<kit::View> panel_;
  std::shared_ptr<kit::TextField> tfheight_;
  std::shared_ptr<kit::TextField> tfweight_;
  std::shared_ptr<kit::Button> syncButton_;
};
