#pragma once

#include "kit/foundation/Value.h"
#include "kit/ui/CollectionViewDataSource.h"
#include "kit/ui/IndexPath.h"

class DragCollectionView;

// What the owner of a reorderable grid answers besides the grid's ordinary data: its list and
// which items may move where. The list is one element per item, in item order, one section.
class DragCollectionViewDataSource : public kit::CollectionViewDataSource {
 public:
  virtual kit::Value dataSourceOfDragCollectionViewData(DragCollectionView& collectionView) = 0;
  // The list after a move; the owner keeps it as its data before the grid moves the item.
  virtual void dataSourceOfDragCollectionView(DragCollectionView& collectionView,
                                              const kit::Value& newDataAfterMove) = 0;
  // Whether the item at the place may be lifted; every item may unless the owner says otherwise.
  virtual bool collectionViewCanMoveItemAtIndexPath(DragCollectionView& collectionView,
                                                    const kit::IndexPath& indexPath);
  // Whether the lifted item may move onto the place.
  virtual bool collectionViewCanMoveToIndexPath(DragCollectionView& collectionView, const kit::IndexPath& indexPath);
};
