/*
 * Defaults for the optional data source calls: one section, and no header or footer view.
 */
#include "kit/ui/CollectionViewDataSource.h"

namespace kit {

int CollectionViewDataSource::numberOfSectionsInCollectionView(CollectionView&) { return 1; }

std::shared_ptr<CollectionReusableView> CollectionViewDataSource::viewForSupplementaryElementOfKind(
    CollectionView&, CollectionElementKind, const IndexPath&) {
  return nullptr;
}

}  // namespace kit
