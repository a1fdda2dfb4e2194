/*
 * Runs the reorder gesture. Each long-press state is sent to a step, and lifted_ records whether
 * began lifted an item. While it is set, each finger move shifts the snapshot and may swap the
 * lifted item with one it overlaps. The owner's list is reordered before the grid moves the item.
 * The drop animates the snapshot onto the item's cell, then restores it.
 */
#include "home/tab/DragCollectionView.h"

#include <cmath>
#include <utility>

#include "home/tab/DragReorder.h"
#include "kit/gfx/Color.h"
#include "kit/ui/Animation.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/LongPressGestureRecognizer.h"
#include "kit/ui/Snapshot.h"

DragCollectionView::DragCollectionView(kit::Rect frame, std::shared_ptr<kit::CollectionViewFlowLayout> layout)
    : kit::CollectionView(frame, std::move(layout)) {
  addLongPressGesture();
}

void DragCollectionView::addLongPressGesture() {
  auto recognizer = std::make_shared<kit::LongPressGestureRecognizer>();
  recognizer->setMinimumPressDuration(pressDuration);
  // The grid owns the recognizer, so the recognizer never outlives the grid it calls.
  recognizer->addTarget([this](kit::GestureRecognizer& sender) { longPress(sender); }, this);
  addGestureRecognizer(std::move(recognizer));
}

void DragCollectionView::longPress(kit::GestureRecognizer& recognizer) {
  switch (recognizer.state()) {
    // lifted_ is false when the press missed any item, the owner is gone or refuses, or the cell
    // isn't visible.
    case kit::GestureRecognizerState::began: lifted_ = setupGestureBegan(recognizer); break;
    case kit::GestureRecognizerState::changed:
      if (lifted_) setupGestureChanged(recognizer);
      break;
    case kit::GestureRecognizerState::ended:
    case kit::GestureRecognizerState::cancelled:
      if (lifted_) setupGestureEndOrCancel();
      // Cleared on every end, so the next press starts fresh.
      lifted_ = false;
      break;
    default: break;
  }
}

bool DragCollectionView::setupGestureBegan(kit::GestureRecognizer& recognizer) {
  lastPoint_ = recognizer.locationInView(this);
  originalIndexPath_ = indexPathForItemAtPoint(lastPoint_);
  if (!originalIndexPath_) return false;
  auto owner = dragCollectionDelegate();
  if (!owner || !owner->collectionViewCanMoveItemAtIndexPath(*this, *originalIndexPath_)) return false;
  auto cell = cellForItemAtIndexPath(*originalIndexPath_);
  if (!cell) return false;

  snapMoveCell_ = kit::snapshotView(*cell);
  snapMoveCell_->setShadowColor(kit::Color::blackColor());
  snapMoveCell_->setShadowOffset({5, 5});
  snapMoveCell_->setShadowOpacity(0.5);
  snapMoveCell_->setFrame(cell->frame());
  addSubview(snapMoveCell_);
  // The real cell hides while the snapshot stands in for it, and is shown again after the drop.
  cell->setHidden(true);
  return true;
}

void DragCollectionView::setupGestureChanged(kit::GestureRecognizer& recognizer) {
  const kit::Point point = recognizer.locationInView(this);
  const kit::Point center = snapMoveCell_->center();
  // Moved by the finger's change since the last event, not to the finger itself, so the point
  // where it was grabbed stays under the finger.
  snapMoveCell_->setCenter({center.x + point.x - lastPoint_.x, center.y + point.y - lastPoint_.y});
  lastPoint_ = point;
  setupMoveCell();
}

void DragCollectionView::setupMoveCell() {
  auto owner = dragCollectionDelegate();
  if (!owner) return;
  const kit::Point snapCenter = snapMoveCell_->center();
  const kit::Size snapSize = snapMoveCell_->frame().size;
  for (const auto& cell : visibleCells()) {
    const auto indexPath = indexPathForCell(*cell);
    if (!indexPath || indexPath == originalIndexPath_) continue;
    if (!owner->collectionViewCanMoveToIndexPath(*this, *indexPath)) continue;
    const kit::Point center = cell->center();
    // An item counts as under the snapshot when its centre lies within half the snapshot's size on
    // both axes. For an 80-wide snapshot, centres 30 apart in x pass and 45 apart do not.
    if (std::abs(center.x - snapCenter.x) > snapSize.width / 2) continue;
    if (std::abs(center.y - snapCenter.y) > snapSize.height / 2) continue;

    moveIndexPath_ = indexPath;
    // The owner's list is reordered first, then the grid's item. The lifted index then follows the
    // item, so the next move starts from its new place.
    updateDataSource();
    moveItem(*originalIndexPath_, *moveIndexPath_);
    originalIndexPath_ = moveIndexPath_;
    return;  // one move per movement of the finger
  }
}

void DragCollectionView::updateDataSource() {
  auto owner = dragCollectionDelegate();
  if (!owner) return;
  // Moves the element from the lifted item's index to the target's and hands the whole new list
  // back to the owner.
  kit::Value list = moveListElement(owner->dataSourceOfDragCollectionViewData(*this), originalIndexPath_->item(),
                                    moveIndexPath_->item());
  owner->dataSourceOfDragCollectionView(*this, list);
}

void DragCollectionView::setupGestureEndOrCancel() {
  auto cell = cellForItemAtIndexPath(*originalIndexPath_);
  std::weak_ptr<kit::View> weakGrid = weak_from_this();
  std::weak_ptr<kit::View> weakCell = cell;
  std::weak_ptr<kit::View> weakSnapshot = snapMoveCell_;
  // Touches stay off during the drop, so no new lift can start until the completion turns them
  // back on.
  setUserInteractionEnabled(false);
  kit::animate(
      dropDuration,
      [&] {
        if (cell) snapMoveCell_->setCenter(cell->center());
      },
      [weakGrid, weakCell, weakSnapshot](bool) {
        if (auto snapshot = weakSnapshot.lock()) snapshot->removeFromSuperview();
        if (auto dropped = weakCell.lock()) dropped->setHidden(false);
        if (auto grid = weakGrid.lock()) grid->setUserInteractionEnabled(true);
      });
}
