#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/ui/CellReusePool.h"
#include "kit/ui/CollectionViewCell.h"
#include "kit/ui/CollectionViewDataSource.h"
#include "kit/ui/CollectionViewDelegate.h"
#include "kit/ui/CollectionViewFlowLayout.h"
#include "kit/ui/IndexPath.h"
#include "kit/ui/ScrollView.h"
#include "kit/ui/VisibleCellList.h"

namespace kit {

// A grid of items in sections, placed by a flow layout, with optional section headers and
// footers. Only the items in view have cells, which go back to a reuse pool as they scroll out.
// The data is read when the grid is first laid out or reloaded; inserts, deletes and moves take
// effect at once and animate only the drawing.
class CollectionView : public ScrollView {
 public:
  CollectionView(Rect frame, std::shared_ptr<CollectionViewFlowLayout> layout);
  ~CollectionView() override;

  const std::shared_ptr<CollectionViewFlowLayout>& collectionViewLayout() const { return layout_; }

  void setDataSource(std::weak_ptr<CollectionViewDataSource> dataSource);
  std::shared_ptr<CollectionViewDataSource> dataSource() const { return dataSource_.lock(); }
  // Also the scroll view delegate.
  void setDelegate(std::weak_ptr<CollectionViewDelegate> delegate);
  std::shared_ptr<CollectionViewDelegate> delegate() const { return delegate_.lock(); }

  // Behind the items, filling the visible area.
  const std::shared_ptr<View>& backgroundView() const { return backgroundView_; }
  void setBackgroundView(std::shared_ptr<View> view);

  // Reuse: dequeuing a registered identifier always yields a view, parked ones prepared for reuse.
  using CellFactory = std::function<std::shared_ptr<CollectionViewCell>()>;
  using SupplementaryFactory = std::function<std::shared_ptr<CollectionReusableView>()>;
  void registerCell(const std::string& identifier, CellFactory factory);
  template <class Cell>
  void registerCellClass(const std::string& identifier) {
    registerCell(identifier, [] { return std::make_shared<Cell>(); });
  }
  void registerSupplementaryView(CollectionElementKind kind, const std::string& identifier,
                                 SupplementaryFactory factory);
  template <class ReusableView>
  void registerSupplementaryViewClass(CollectionElementKind kind, const std::string& identifier) {
    registerSupplementaryView(kind, identifier, [] { return std::make_shared<ReusableView>(); });
  }
  std::shared_ptr<CollectionViewCell> dequeueReusableCell(const std::string& identifier, const IndexPath& indexPath);
  std::shared_ptr<CollectionReusableView> dequeueReusableSupplementaryView(CollectionElementKind kind,
                                                                           const std::string& identifier,
                                                                           const IndexPath& indexPath);

  // Data. For the changes the data source already holds them; counts that disagree with it
  // reload everything.
  void reloadData();
  void insertItems(const std::vector<IndexPath>& indexPaths);
  void deleteItems(const std::vector<IndexPath>& indexPaths);
  void moveItem(const IndexPath& from, const IndexPath& to);
  int numberOfSections();
  int numberOfItemsInSection(int section);
  // Asks the layout again at the next layout pass (the flow layout calls it when a setting changes).
  void invalidateLayout();

  // Geometry and what is on screen, in the grid's content coordinates.
  Rect frameForItemAtIndexPath(const IndexPath& indexPath);
  std::optional<IndexPath> indexPathForItemAtPoint(Point point);
  std::vector<std::shared_ptr<CollectionViewCell>> visibleCells();
  std::vector<IndexPath> indexPathsForVisibleItems();
  std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(const IndexPath& indexPath);
  std::optional<IndexPath> indexPathForCell(const CollectionViewCell& cell);
  std::shared_ptr<CollectionReusableView> supplementaryView(CollectionElementKind kind, int section);

  // Selection: one item at a time. The programmatic calls tell the delegate nothing.
  bool allowsSelection() const { return allowsSelection_; }
  void setAllowsSelection(bool allows);
  std::vector<IndexPath> indexPathsForSelectedItems() const;
  void selectItemAtIndexPath(const std::optional<IndexPath>& indexPath);
  void deselectItemAtIndexPath(const IndexPath& indexPath);

  void layoutSubviews() override;
  void touchesBegan(const Touches& touches) override;
  void touchesEnded(const Touches& touches) override;
  void touchesCancelled(const Touches& touches) override;

 private:
  struct Supplementary {
    CollectionElementKind kind;
    int section;
    std::shared_ptr<CollectionReusableView> view;
  };

  void ensureLoaded();
  std::vector<int> countsFromDataSource();
  void prepareLayout(const std::vector<int>& counts);
  bool changeMatches(const std::vector<int>& expected, const std::vector<int>& actual);
  void tile();
  std::shared_ptr<CollectionViewCell> makeCell(const IndexPath& indexPath);
  void tileSupplementaryViews(const Rect& visible);
  void recycle(std::shared_ptr<CollectionViewCell> cell);
  void recycleSupplementary(Supplementary& entry);
  void dropSupplementaryViews();
  void finishChange(const VisibleCellList<CollectionViewCell>::FrameSnapshot& before,
                    const std::vector<IndexPath>& inserted);
  void userSelect(const IndexPath& indexPath);

  std::shared_ptr<CollectionViewFlowLayout> layout_;
  std::weak_ptr<CollectionViewDataSource> dataSource_;
  std::weak_ptr<CollectionViewDelegate> delegate_;
  CellReusePool<CollectionViewCell> cellPool_;
  CellReusePool<CollectionReusableView> headerPool_;
  CellReusePool<CollectionReusableView> footerPool_;
  VisibleCellList<CollectionViewCell> visible_;
  std::vector<Supplementary> supplementaries_;
  std::shared_ptr<View> backgroundView_;
  std::vector<int> counts_;
  Size preparedSize_;
  EdgeInsets preparedInset_;
  std::optional<IndexPath> selected_;
  std::optional<IndexPath> pressed_;
  bool allowsSelection_ = true;
  bool needsLoad_ = true;
  bool needsLayoutPrepare_ = true;
  bool tiling_ = false;
};

}  // namespace kit
