/*
 * Builds a grid cell from a content view plus optional background and selected-background views.
 * Setting either flag, swapping the selected background or preparing for reuse all end in
 * updateSelectionLook, which keeps the selected background's visibility in step with the flags.
 * layoutSubviews stretches all three views over the cell.
 */
#include "kit/ui/CollectionViewCell.h"

namespace kit {

CollectionViewCell::CollectionViewCell() : CollectionViewCell(Rect{}) {}

CollectionViewCell::CollectionViewCell(Rect frame)
    : CollectionReusableView(frame), contentView_(std::make_shared<View>(bounds())) {
  addSubview(contentView_);
}

void CollectionViewCell::setBackgroundView(std::shared_ptr<View> view) {
  // The old view leaves the hierarchy first, so replacing a background never leaves two stacked in
  // the cell.
  if (backgroundView_) backgroundView_->removeFromSuperview();
  backgroundView_ = std::move(view);
  // Index 0 places it beneath the content view, which the constructor added first.
  if (backgroundView_) insertSubview(backgroundView_, 0);
  setNeedsLayout();
}

void CollectionViewCell::setSelectedBackgroundView(std::shared_ptr<View> view) {
  if (selectedBackgroundView_) selectedBackgroundView_->removeFromSuperview();
  selectedBackgroundView_ = std::move(view);
  // Goes just above the plain background when there is one; either way it stays below the content
  // view.
  if (selectedBackgroundView_) insertSubview(selectedBackgroundView_, backgroundView_ ? 1 : 0);
  updateSelectionLook();
  setNeedsLayout();
}

void CollectionViewCell::setSelected(bool selected) {
  selected_ = selected;
  updateSelectionLook();
}

void CollectionViewCell::setHighlighted(bool highlighted) {
  highlighted_ = highlighted;
  updateSelectionLook();
}

void CollectionViewCell::updateSelectionLook() {
  // Hidden only when the cell is neither selected nor highlighted.
  if (selectedBackgroundView_) selectedBackgroundView_->setHidden(!selected_ && !highlighted_);
}

void CollectionViewCell::prepareForReuse() {
  CollectionReusableView::prepareForReuse();
  // The flags are cleared directly, not through the virtual setters, so subclass overrides of
  // setSelected and setHighlighted do not run on reuse.
  selected_ = false;
  highlighted_ = false;
  updateSelectionLook();
}

void CollectionViewCell::layoutSubviews() {
  // Origin zero keeps the subviews in the cell's own coordinates whatever its bounds origin is.
  Rect whole{{0, 0}, bounds().size};
  contentView_->setFrame(whole);
  if (backgroundView_) backgroundView_->setFrame(whole);
  if (selectedBackgroundView_) selectedBackgroundView_->setFrame(whole);
}

}  // namespace kit
