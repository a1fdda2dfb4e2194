#pragma once

#include <optional>
#include <vector>

#include "kit/gfx/Geometry.h"
#include "kit/ui/CollectionReusableView.h"
#include "kit/ui/IndexPath.h"

namespace kit {

class CollectionView;

enum class CollectionViewScrollDirection { vertical, horizontal };

// Lays a grid's items out in lines: rows filled left to right when it scrolls vertically,
// columns filled top to bottom when it scrolls horizontally. A line takes items while they fit
// across the grid (its width or height less the content and section insets) with at least the
// minimum item spacing; lines follow one another at the minimum line spacing, each item centred
// on its line. Full lines spread their items to both edges; the last line of a section keeps the
// minimum spacing from the start, and a line of one item is centred. Each section has its
// header before its items and its footer after them, as long as the grid is across.
class CollectionViewFlowLayout {
 public:
  CollectionViewFlowLayout() = default;
  ~CollectionViewFlowLayout();
  CollectionViewFlowLayout(const CollectionViewFlowLayout&) = delete;
  CollectionViewFlowLayout& operator=(const CollectionViewFlowLayout&) = delete;

  // The settings, used where the grid's delegate gives no size of its own.
  Size itemSize() const { return itemSize_; }
  void setItemSize(Size size);
  double minimumLineSpacing() const { return minimumLineSpacing_; }
  void setMinimumLineSpacing(double spacing);
  double minimumInteritemSpacing() const { return minimumInteritemSpacing_; }
  void setMinimumInteritemSpacing(double spacing);
  const EdgeInsets& sectionInset() const { return sectionInset_; }
  void setSectionInset(EdgeInsets inset);
  // Only the height counts for a vertical grid, the width for a horizontal one.
  Size headerReferenceSize() const { return headerReferenceSize_; }
  void setHeaderReferenceSize(Size size);
  Size footerReferenceSize() const { return footerReferenceSize_; }
  void setFooterReferenceSize(Size size);
  CollectionViewScrollDirection scrollDirection() const { return scrollDirection_; }
  void setScrollDirection(CollectionViewScrollDirection direction);

  // The layout computed by the last prepare().
  Size contentSize() const { return contentSize_; }
  int numberOfSections() const { return static_cast<int>(sections_.size()); }
  int numberOfItems(int section) const;
  bool contains(const IndexPath& indexPath) const;
  Rect frameForItem(const IndexPath& indexPath) const;
  // An empty rectangle when the section has no such view.
  Rect frameForSupplementaryView(CollectionElementKind kind, int section) const;
  std::optional<IndexPath> indexPathForItemAtPoint(Point point) const;

  // The items whose frames meet `rect`, in order.
  template <class Visit>
  void forEachItemIn(const Rect& rect, Visit visit) const {
    for (int s = 0; s < numberOfSections(); ++s) {
      const Section& section = sections_[s];
      if (section.end <= alongMin(rect)) continue;
      if (section.start >= alongMax(rect)) break;
      for (auto line = firstLineEndingAfter(section, alongMin(rect)); line != section.lines.end(); ++line) {
        if (line->start >= alongMax(rect)) break;
        for (int item = line->firstItem; item < line->firstItem + line->count; ++item) {
          if (section.items[item].intersects(rect)) visit(IndexPath{s, item});
        }
      }
    }
  }

  // Kit-internal, for the grid: computes the layout for its size, insets, item counts and
  // delegate; attaches the grid to hear of changed settings.
  void prepare(CollectionView& collectionView, const std::vector<int>& itemCounts);
  void attach(CollectionView* collectionView) { collectionView_ = collectionView; }

 private:
  struct Line {
    int firstItem = 0;
    int count = 0;
    double start = 0;  // along the scrolling direction
    double thickness = 0;
  };
  struct Section {
    Rect header;
    Rect footer;
    std::vector<Rect> items;
    std::vector<Line> lines;
    double start = 0;
    double end = 0;
  };

  bool isVertical() const { return scrollDirection_ == CollectionViewScrollDirection::vertical; }
  double alongMin(const Rect& r) const { return isVertical() ? r.minY() : r.minX(); }
  double alongMax(const Rect& r) const { return isVertical() ? r.maxY() : r.maxX(); }
  std::vector<Line>::const_iterator firstLineEndingAfter(const Section& section, double along) const;
  void invalidate();

  CollectionView* collectionView_ = nullptr;  // the grid using it; it detaches on destruction
  Size itemSize_{50, 50};
  double minimumLineSpacing_ = 10;
  double minimumInteritemSpacing_ = 10;
  EdgeInsets sectionInset_;
  Size headerReferenceSize_;
  Size footerReferenceSize_;
  CollectionViewScrollDirection scrollDirection_ = CollectionViewScrollDirection::vertical;
  std::vector<Section> sections_;
  Size contentSize_;
};

}  // namespace kit
