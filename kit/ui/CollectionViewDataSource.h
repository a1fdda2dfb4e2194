#pragma once

#include <memory>

#include "kit/ui/CollectionReusableView.h"
#include "kit/ui/CollectionViewCell.h"
#include "kit/ui/IndexPath.h"

namespace kit {

class CollectionView;

// What a grid shows. The item count and the cells are required.
class CollectionViewDataSource {
 public:
  virtual ~CollectionViewDataSource() = default;

  virtual int numberOfSectionsInCollectionView(CollectionView& collectionView);
  virtual int numberOfItemsInSection(CollectionView& collectionView, int section) = 0;
  // Usually a cell from collectionView.dequeueReusableCell; a null answer shows an empty item.
  virtual std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(CollectionView& collectionView,
                                                                     const IndexPath& indexPath) = 0;
  // A section's header or footer (item 0 of the path), for sections whose layout gives it a size.
  virtual std::shared_ptr<CollectionReusableView> viewForSupplementaryElementOfKind(CollectionView& collectionView,
                                                                                    CollectionElementKind kind,
                                                                                    const IndexPath& indexPath);
};

}  // namespace kit
