/*
 * Default delegate answers. The notifications do nothing, and each sizing call returns the
 * matching setting of the layout passed in. A delegate that overrides only some calls therefore
 * still gets the layout's values for the rest. The flow layout's prepare asks these for every
 * section and item whenever the grid has a delegate.
 */
#include "kit/ui/CollectionViewDelegate.h"

#include "kit/ui/CollectionViewFlowLayout.h"

namespace kit {

void CollectionViewDelegate::didSelectItemAtIndexPath(CollectionView&, const IndexPath&) {}
void CollectionViewDelegate::didDeselectItemAtIndexPath(CollectionView&, const IndexPath&) {}
void CollectionViewDelegate::willDisplayCell(CollectionView&, CollectionViewCell&, const IndexPath&) {}

// Asked once per item on each prepare, for every item of every section, not only those on screen.
Size CollectionViewDelegate::sizeForItemAtIndexPath(CollectionView&, const CollectionViewFlowLayout& layout,
                                                    const IndexPath&) {
  return layout.itemSize();
}

EdgeInsets CollectionViewDelegate::insetForSectionAtIndex(CollectionView&, const CollectionViewFlowLayout& layout,
                                                          int) {
  return layout.sectionInset();
}

double CollectionViewDelegate::minimumLineSpacingForSectionAtIndex(CollectionView&,
                                                                   const CollectionViewFlowLayout& layout, int) {
  return layout.minimumLineSpacing();
}

double CollectionViewDelegate::minimumInteritemSpacingForSectionAtIndex(CollectionView&,
                                                                        const CollectionViewFlowLayout& layout, int) {
  return layout.minimumInteritemSpacing();
}

// The flow layout uses only the height for a vertical grid and the width for a horizontal one. The
// header then spans the whole grid across.
Size CollectionViewDelegate::referenceSizeForHeaderInSection(CollectionView&, const CollectionViewFlowLayout& layout,
                                                             int) {
  return layout.headerReferenceSize();
}

Size CollectionViewDelegate::referenceSizeForFooterInSection(CollectionView&, const CollectionViewFlowLayout& layout,
                                                             int) {
  return layout.footerReferenceSize();
}

}  // namespace kit
