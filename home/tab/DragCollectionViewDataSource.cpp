#include "home/tab/DragCollectionViewDataSource.h"

bool DragCollectionViewDataSource::collectionViewCanMoveItemAtIndexPath(DragCollectionView&, const kit::IndexPath&) {
  return true;
}

bool DragCollectionViewDataSource::collectionViewCanMoveToIndexPath(DragCollectionView&, const kit::IndexPath&) {
  return true;
}
