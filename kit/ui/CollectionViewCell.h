#pragma once

#include <memory>

#include "kit/ui/CollectionReusableView.h"

namespace kit {

// An item of a grid. Put its subviews in the content view; the selected background view, when
// set, shows while the item is selected or highlighted.
class CollectionViewCell : public CollectionReusableView {
 public:
  CollectionViewCell();
  explicit CollectionViewCell(Rect frame);

  const std::shared_ptr<View>& contentView() const { return contentView_; }
  const std::shared_ptr<View>& backgroundView() const { return backgroundView_; }
  void setBackgroundView(std::shared_ptr<View> view);
  const std::shared_ptr<View>& selectedBackgroundView() const { return selectedBackgroundView_; }
  void setSelectedBackgroundView(std::shared_ptr<View> view);

  bool isSelected() const { return selected_; }
  virtual void setSelected(bool selected);
  bool isHighlighted() const { return highlighted_; }
  virtual void setHighlighted(bool highlighted);

  void prepareForReuse() override;
  void layoutSubviews() override;

 private:
  void updateSelectionLook();

  std::shared_ptr<View> contentView_;
  std::shared_ptr<View> backgroundView_;
  std::shared_ptr<View> selectedBackgroundView_;
  bool selected_ = false;
  bool highlighted_ = false;
};

}  // namespace kit
