/*
 * Declares the grid's delegate, which has three notifications about selection and display and six
 * sizing questions the flow layout asks while preparing. Each sizing call gets the layout itself,
 * so an override can start from the layout's own settings. Deriving from ScrollViewDelegate lets
 * one object serve both roles.
 */
#pragma once

#include "kit/gfx/Geometry.h"
#include "kit/ui/CollectionViewCell.h"
#include "kit/ui/IndexPath.h"
#include "kit/ui/ScrollView.h"

namespace kit {

// Both are only taken by reference here, so forward declarations are enough.
class CollectionView;
class CollectionViewFlowLayout;

// What a grid reports and, for its flow layout, sizes per item and per section; each size
// defaults to the layout's own setting. It is also the grid's scroll view delegate.
class CollectionViewDelegate : public ScrollViewDelegate {
 public:
  virtual void didSelectItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath);
  virtual void didDeselectItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath);
  virtual void willDisplayCell(CollectionView& collectionView, CollectionViewCell& cell, const IndexPath& indexPath);

  // Items are centred along their line, so a line is as thick as its thickest item when sizes
  // differ.
  virtual Size sizeForItemAtIndexPath(CollectionView& collectionView, const CollectionViewFlowLayout& layout,
                                      const IndexPath& indexPath);
  virtual EdgeInsets insetForSectionAtIndex(CollectionView& collectionView, const CollectionViewFlowLayout& layout,
                                            int section);
  virtual double minimumLineSpacingForSectionAtIndex(CollectionView& collectionView,
                                                     const CollectionViewFlowLayout& layout, int section);
  virtual double minimumInteritemSpacingForSectionAtIndex(CollectionView& collectionView,
                                                          const CollectionViewFlowLayout& layout, int section);
  virtual Size referenceSizeForHeaderInSection(CollectionView& collectionView, const CollectionViewFlowLayout& layout,
                                               int section);
  virtual Size referenceSizeForFooterInSection(CollectionView& collectionView, const CollectionViewFlowLayout& layout,
                                               int section);
};

}  // namespace kit
