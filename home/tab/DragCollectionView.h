#pragma once

#include <memory>
#include <optional>

#include "home/tab/DragCollectionViewDataSource.h"
#include "kit/gfx/Geometry.h"
#include "kit/ui/CollectionView.h"

namespace kit {
class GestureRecognizer;
class ImageView;
}  // namespace kit

// A grid whose items the user reorders: a press held for a second lifts a snapshot of the item,
// the snapshot follows the finger, and whenever its centre comes near an item that may take it
// the lifted item moves there and the owner gets its list in the new order. On release the
// snapshot glides onto the item's place.
class DragCollectionView : public kit::CollectionView {
 public:
  static constexpr double pressDuration = 1.0;
  static constexpr double dropDuration = 0.25;

  DragCollectionView(kit::Rect frame, std::shared_ptr<kit::CollectionViewFlowLayout> layout);

  void setDragCollectionDelegate(std::weak_ptr<DragCollectionViewDataSource> owner) {
    dragCollectionDelegate_ = std::move(owner);
  }
  std::shared_ptr<DragCollectionViewDataSource> dragCollectionDelegate() const {
    return dragCollectionDelegate_.lock();
  }

  // The lifted item's stand-in; it stays after the drop until the next lift.
  const std::shared_ptr<kit::ImageView>& snapMoveCell() const { return snapMoveCell_; }
  const std::optional<kit::IndexPath>& originalIndexPath() const { return originalIndexPath_; }

 private:
  void addLongPressGesture();
  void longPress(kit::GestureRecognizer& recognizer);
  bool setupGestureBegan(kit::GestureRecognizer& recognizer);
  void setupGestureChanged(kit::GestureRecognizer& recognizer);
  void setupGestureEndOrCancel();
  void setupMoveCell();
  void updateDataSource();

  std::weak_ptr<DragCollectionViewDataSource> dragCollectionDelegate_;
  std::shared_ptr<kit::ImageView> snapMoveCell_;
  std::optional<kit::IndexPath> originalIndexPath_;
  std::optional<kit::IndexPath> moveIndexPath_;
  kit::Point lastPoint_;
  // Follow and drop act only while an item is lifted.
  bool lifted_ = false;
};
