/*
 * Runs a grid on a scroll view. Counts from the data source are cached in counts_, the flow layout
 * turns them into frames and a content size, and tile() asks the layout which items meet the
 * visible bounds so the visible cell list can make, keep or recycle cells. Loading is lazy:
 * ensureLoaded() settles the needsLoad_ and needsLayoutPrepare_ flags before each query. Inserts,
 * deletes and moves adjust the cached counts, the visible cells and the selected and pressed
 * paths, check the result against the data source, re-prepare the layout and animate cells from
 * their old frames.
 */
#include "kit/ui/CollectionView.h"

#include <algorithm>

#include "kit/foundation/Log.h"
#include "kit/ui/CellTouches.h"
#include "kit/ui/CellTransitions.h"

namespace kit {

// A null layout is replaced by a default flow layout. The visible list hands the cells it drops to
// recycle().
CollectionView::CollectionView(Rect frame, std::shared_ptr<CollectionViewFlowLayout> layout)
    : ScrollView(frame),
      layout_(layout ? std::move(layout) : std::make_shared<CollectionViewFlowLayout>()),
      visible_([this](std::shared_ptr<CollectionViewCell> cell) { recycle(std::move(cell)); }) {
  // The layout is shared and may outlive the grid, so the destructor detaches this back pointer.
  layout_->attach(this);
}

CollectionView::~CollectionView() { layout_->attach(nullptr); }

void CollectionView::setDataSource(std::weak_ptr<CollectionViewDataSource> dataSource) {
  // Only marks the data stale; the source is first asked on the next ensureLoaded.
  dataSource_ = std::move(dataSource);
  needsLoad_ = true;
  setNeedsLayout();
}

void CollectionView::setDelegate(std::weak_ptr<CollectionViewDelegate> delegate) {
  ScrollView::setDelegate(delegate);
  delegate_ = std::move(delegate);
  invalidateLayout();
}

void CollectionView::setBackgroundView(std::shared_ptr<View> view) {
  if (backgroundView_) backgroundView_->removeFromSuperview();
  backgroundView_ = std::move(view);
  // Index 0 keeps the background under cells, headers and footers, which go in at 1 while it
  // exists.
  if (backgroundView_) insertSubview(backgroundView_, 0);
  setNeedsLayout();
}

// MARK: reuse

void CollectionView::registerCell(const std::string& identifier, CellFactory factory) {
  // The wrapper stamps each new cell with its identifier, so enqueue can park it under that key; a
  // cell without one would be let go.
  cellPool_.registerFactory(identifier, [identifier, factory = std::move(factory)] {
    auto cell = factory();
    cell->setReuseIdentifier(identifier);
    return cell;
  });
}

void CollectionView::registerSupplementaryView(CollectionElementKind kind, const std::string& identifier,
                                               SupplementaryFactory factory) {
  auto& pool = kind == CollectionElementKind::sectionHeader ? headerPool_ : footerPool_;
  pool.registerFactory(identifier, [identifier, factory = std::move(factory)] {
    auto view = factory();
    view->setReuseIdentifier(identifier);
    return view;
  });
}

std::shared_ptr<CollectionViewCell> CollectionView::dequeueReusableCell(const std::string& identifier,
                                                                        const IndexPath&) {
  // The fallback cell is still stamped with the identifier so it can be parked and reused.
  if (auto cell = cellPool_.dequeue(identifier)) return cell;
  // The platform stops here; a plain cell keeps the grid usable.
  log("CollectionView: no cell class registered for \"", identifier, "\"");
  auto cell = std::make_shared<CollectionViewCell>();
  cell->setReuseIdentifier(identifier);
  return cell;
}

std::shared_ptr<CollectionReusableView> CollectionView::dequeueReusableSupplementaryView(CollectionElementKind kind,
                                                                                         const std::string& identifier,
                                                                                         const IndexPath&) {
  auto& pool = kind == CollectionElementKind::sectionHeader ? headerPool_ : footerPool_;
  if (auto view = pool.dequeue(identifier)) return view;
  log("CollectionView: no supplementary view class registered for \"", identifier, "\"");
  auto view = std::make_shared<CollectionReusableView>();
  view->setReuseIdentifier(identifier);
  return view;
}

// MARK: loading

std::vector<int> CollectionView::countsFromDataSource() {
  auto source = dataSource();
  // Negative counts from the source count as zero, and no source means no sections.
  int sections = source ? std::max(0, source->numberOfSectionsInCollectionView(*this)) : 0;
  std::vector<int> counts(sections);
  for (int s = 0; s < sections; ++s) counts[s] = std::max(0, source->numberOfItemsInSection(*this, s));
  return counts;
}

void CollectionView::ensureLoaded() {
  // A reload recycles every cell, header and footer and clears the selection and the press before
  // asking for new counts.
  if (needsLoad_) {
    needsLoad_ = false;
    visible_.recycleAll();
    dropSupplementaryViews();
    selected_.reset();
    pressed_.reset();
    counts_ = countsFromDataSource();
    needsLayoutPrepare_ = true;
  }
  // A change of bounds size or content inset re-prepares the layout; scrolling moves only the
  // bounds origin, so it does not.
  if (bounds().size != preparedSize_ || contentInset() != preparedInset_) needsLayoutPrepare_ = true;
  if (needsLayoutPrepare_) prepareLayout(counts_);
}

// Takes the counts as given, so a change method can prepare with the source's new counts once they
// match.
void CollectionView::prepareLayout(const std::vector<int>& counts) {
  needsLayoutPrepare_ = false;
  counts_ = counts;
  preparedSize_ = bounds().size;
  preparedInset_ = contentInset();
  layout_->prepare(*this, counts_);
  setContentSize(layout_->contentSize());
}

// Loads at once rather than at the next layout, so the counts are current when this returns.
void CollectionView::reloadData() {
  needsLoad_ = true;
  ensureLoaded();
  setNeedsLayout();
}

void CollectionView::invalidateLayout() {
  needsLayoutPrepare_ = true;
  setNeedsLayout();
}

int CollectionView::numberOfSections() {
  ensureLoaded();
  return static_cast<int>(counts_.size());
}

int CollectionView::numberOfItemsInSection(int section) {
  ensureLoaded();
  return section >= 0 && section < static_cast<int>(counts_.size()) ? counts_[section] : 0;
}

// MARK: tiling

void CollectionView::layoutSubviews() {
  ScrollView::layoutSubviews();
  tile();
}

void CollectionView::tile() {
  // A data source that asks for layout while giving a cell must not start another pass.
  if (tiling_) return;
  tiling_ = true;
  ensureLoaded();
  const Rect visible = bounds();
  // The wanted paths are refilled from the layout on each pass; retile makes cells for new paths
  // and reframes the kept ones.
  auto& wanted = visible_.wanted();
  wanted.clear();
  layout_->forEachItemIn(visible, [&wanted](const IndexPath& indexPath) { wanted.push_back(indexPath); });
  visible_.retile([this](const IndexPath& indexPath) { return makeCell(indexPath); },
                  [this](const auto& kept) { kept.cell->setFrame(layout_->frameForItem(kept.indexPath)); });
  tileSupplementaryViews(visible);
  // The background follows the visible bounds, so it stays still on screen while the content
  // scrolls.
  if (backgroundView_) backgroundView_->setFrame(visible);
  tiling_ = false;
}

std::shared_ptr<CollectionViewCell> CollectionView::makeCell(const IndexPath& indexPath) {
  auto source = dataSource();
  std::shared_ptr<CollectionViewCell> cell = source ? source->cellForItemAtIndexPath(*this, indexPath) : nullptr;
  // A missing source or a null cell still yields a plain cell, which keeps the grid usable.
  if (!cell) cell = std::make_shared<CollectionViewCell>();
  // Frame and alpha are set outside any animation, so a reused cell left at alpha 0 by disappear
  // shows at once in its new place.
  cellTransitions::withoutAnimation([&] {
    cell->setFrame(layout_->frameForItem(indexPath));
    cell->setAlpha(1);
  });
  cell->setUserInteractionEnabled(true);
  // Highlight and selection come from the stored paths, since a reused cell still carries the
  // state of its last item.
  cell->setHighlighted(pressed_ == indexPath);
  cell->setSelected(selected_ == indexPath);
  cell->setNeedsLayout();
  // Under whatever else lies in the grid.
  if (!cell->isDescendantOf(this)) insertSubview(cell, backgroundView_ ? 1 : 0);
  if (auto d = delegate()) d->willDisplayCell(*this, *cell, indexPath);
  return cell;
}

void CollectionView::tileSupplementaryViews(const Rect& visible) {
  // A header or footer shows only if its section exists and the layout gives it a non-empty frame
  // that meets the visible rect.
  auto frameIfShown = [&](CollectionElementKind kind, int section) -> std::optional<Rect> {
    if (section >= static_cast<int>(counts_.size())) return std::nullopt;
    Rect frame = layout_->frameForSupplementaryView(kind, section);
    if (frame.isEmpty() || !frame.intersects(visible)) return std::nullopt;
    return frame;
  };
  // Entries no longer shown are recycled first, so their views are back in the pool before the
  // source is asked for new ones below.
  std::erase_if(supplementaries_, [&](Supplementary& entry) {
    if (frameIfShown(entry.kind, entry.section)) return false;
    recycleSupplementary(entry);
    return true;
  });
  auto source = dataSource();
  for (int section = 0; section < static_cast<int>(counts_.size()); ++section) {
    for (auto kind : {CollectionElementKind::sectionHeader, CollectionElementKind::sectionFooter}) {
      auto frame = frameIfShown(kind, section);
      if (!frame) continue;
      auto it = std::find_if(supplementaries_.begin(), supplementaries_.end(),
                             [&](const Supplementary& e) { return e.kind == kind && e.section == section; });
      if (it == supplementaries_.end()) {
        // Supplementary views are asked for with item 0 of their section.
        auto view = source ? source->viewForSupplementaryElementOfKind(*this, kind, {section, 0}) : nullptr;
        // Remembered even when there is none, so it is not asked again every step.
        supplementaries_.push_back({kind, section, view});
        it = supplementaries_.end() - 1;
        if (view && !view->isDescendantOf(this)) insertSubview(view, backgroundView_ ? 1 : 0);
      }
      // An entry the source answered with null keeps its place but has nothing to frame.
      if (it->view) it->view->setFrame(*frame);
    }
  }
}

void CollectionView::recycle(std::shared_ptr<CollectionViewCell> cell) {
  // Animations are removed first, so a reused cell starts with none still running.
  cell->removeAllAnimations();
  cell->removeFromSuperview();
  cellPool_.enqueue(std::move(cell));
}

void CollectionView::recycleSupplementary(Supplementary& entry) {
  if (!entry.view) return;
  entry.view->removeFromSuperview();
  auto& pool = entry.kind == CollectionElementKind::sectionHeader ? headerPool_ : footerPool_;
  pool.enqueue(std::move(entry.view));
}

void CollectionView::dropSupplementaryViews() {
  for (auto& entry : supplementaries_) recycleSupplementary(entry);
  supplementaries_.clear();
}

// MARK: changes

bool CollectionView::changeMatches(const std::vector<int>& expected, const std::vector<int>& actual) {
  // When the counts the change implies differ from what the source reports now, the whole grid
  // reloads and the caller stops. Inserting one item into a section of 3 expects 4.
  if (expected == actual) return true;
  log("CollectionView: the data source's counts disagree with the change; reloading all");
  reloadData();
  return false;
}

void CollectionView::insertItems(const std::vector<IndexPath>& indexPaths) {
  ensureLoaded();
  // Sorted ascending with duplicates dropped; an item may equal the section's count, which appends
  // at its end.
  auto sorted = indexPaths;
  std::sort(sorted.begin(), sorted.end());
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  auto before = visible_.snapshot();
  auto expected = counts_;
  for (const auto& indexPath : sorted) {
    if (indexPath.section < 0 || indexPath.section >= static_cast<int>(expected.size()) || indexPath.item() < 0 ||
        indexPath.item() > expected[indexPath.section]) {
      log("CollectionView: inserting an item out of range; reloading all");
      reloadData();
      return;
    }
    // In increasing order each path is already where it ends up.
    ++expected[indexPath.section];
    // Visible cells and the selected and pressed paths at or after the insertion point move down
    // one item.
    visible_.shift(indexPath.section, indexPath.item(), 1);
    if (selected_) VisibleCellList<CollectionViewCell>::shiftPath(*selected_, indexPath.section, indexPath.item(), 1);
    if (pressed_) VisibleCellList<CollectionViewCell>::shiftPath(*pressed_, indexPath.section, indexPath.item(), 1);
  }
  auto actual = countsFromDataSource();
  if (!changeMatches(expected, actual)) return;
  prepareLayout(actual);
  // The inserted paths are passed on so their cells appear rather than move.
  finishChange(before, sorted);
}

void CollectionView::deleteItems(const std::vector<IndexPath>& indexPaths) {
  ensureLoaded();
  auto sorted = indexPaths;
  std::sort(sorted.begin(), sorted.end(), std::greater<>());
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  // Every path is checked against the layout before anything changes, so an invalid one reloads
  // without a half-applied deletion.
  for (const auto& indexPath : sorted) {
    if (!layout_->contains(indexPath)) {
      log("CollectionView: deleting an item that is not there; reloading all");
      reloadData();
      return;
    }
  }
  auto before = visible_.snapshot();
  auto expected = counts_;
  // In decreasing order a deletion never moves the items still to delete.
  for (const auto& indexPath : sorted) {
    --expected[indexPath.section];
    visible_.remove(indexPath, true, 0, weak_from_this());
    if (selected_ == indexPath) selected_.reset();
    if (pressed_ == indexPath) pressed_.reset();
    // Later items in the section move up one: deleting item 2 makes item 5 item 4.
    visible_.shift(indexPath.section, indexPath.item() + 1, -1);
    if (selected_)
      VisibleCellList<CollectionViewCell>::shiftPath(*selected_, indexPath.section, indexPath.item() + 1, -1);
    if (pressed_)
      VisibleCellList<CollectionViewCell>::shiftPath(*pressed_, indexPath.section, indexPath.item() + 1, -1);
  }
  auto actual = countsFromDataSource();
  if (!changeMatches(expected, actual)) return;
  prepareLayout(actual);
  finishChange(before, {});
}

void CollectionView::moveItem(const IndexPath& from, const IndexPath& to) {
  ensureLoaded();
  auto expected = counts_;
  // The target is checked against the counts after the move. Within a section of 5 the target may
  // be item 0 to 4; into another section of 5 it may be item 0 to 5.
  bool valid = layout_->contains(from) && to.section >= 0 && to.section < static_cast<int>(expected.size());
  if (valid) {
    --expected[from.section];
    ++expected[to.section];
    valid = to.item() >= 0 && to.item() < expected[to.section];
  }
  if (!valid) {
    log("CollectionView: moving an item out of range; reloading all");
    reloadData();
    return;
  }
  auto before = visible_.snapshot();
  visible_.move(from, to);
  if (selected_) selected_ = VisibleCellList<CollectionViewCell>::movedPath(*selected_, from, to);
  if (pressed_) pressed_ = VisibleCellList<CollectionViewCell>::movedPath(*pressed_, from, to);
  auto actual = countsFromDataSource();
  if (!changeMatches(expected, actual)) return;
  prepareLayout(actual);
  finishChange(before, {});
}

void CollectionView::finishChange(const VisibleCellList<CollectionViewCell>::FrameSnapshot& before,
                                  const std::vector<IndexPath>& inserted) {
  // Tiling first puts the cells at their final frames, and then they animate from the snapshot
  // taken before the change.
  tile();
  visible_.animateFrom(before, inserted, 0);
}

// MARK: geometry and what is on screen

Rect CollectionView::frameForItemAtIndexPath(const IndexPath& indexPath) {
  ensureLoaded();
  return layout_->frameForItem(indexPath);
}

std::optional<IndexPath> CollectionView::indexPathForItemAtPoint(Point point) {
  ensureLoaded();
  return layout_->indexPathForItemAtPoint(point);
}

std::vector<std::shared_ptr<CollectionViewCell>> CollectionView::visibleCells() {
  // Laying out first makes the answer reflect a tiled grid after any pending change.
  layoutIfNeeded();
  return visible_.cells();
}

std::vector<IndexPath> CollectionView::indexPathsForVisibleItems() {
  layoutIfNeeded();
  return visible_.indexPaths();
}

std::shared_ptr<CollectionViewCell> CollectionView::cellForItemAtIndexPath(const IndexPath& indexPath) {
  layoutIfNeeded();
  return visible_.cellAt(indexPath);
}

std::optional<IndexPath> CollectionView::indexPathForCell(const CollectionViewCell& cell) {
  layoutIfNeeded();
  return visible_.indexPathOfCell(cell);
}

std::shared_ptr<CollectionReusableView> CollectionView::supplementaryView(CollectionElementKind kind, int section) {
  layoutIfNeeded();
  for (const auto& entry : supplementaries_) {
    if (entry.kind == kind && entry.section == section) return entry.view;
  }
  return nullptr;
}

// MARK: selection

void CollectionView::setAllowsSelection(bool allows) {
  // The flag gates only touches; selectItemAtIndexPath does not check it.
  allowsSelection_ = allows;
  if (!allows && selected_) deselectItemAtIndexPath(*selected_);
}

std::vector<IndexPath> CollectionView::indexPathsForSelectedItems() const {
  // There is at most one selected item.
  return selected_ ? std::vector<IndexPath>{*selected_} : std::vector<IndexPath>{};
}

void CollectionView::selectItemAtIndexPath(const std::optional<IndexPath>& indexPath) {
  ensureLoaded();
  if (selected_ && selected_ != indexPath) deselectItemAtIndexPath(*selected_);
  // A nullopt path or one outside the layout just clears the current selection. No delegate is
  // told here.
  if (!indexPath || !layout_->contains(*indexPath)) return;
  selected_ = indexPath;
  if (auto cell = visible_.cellAt(*indexPath)) cell->setSelected(true);
}

void CollectionView::deselectItemAtIndexPath(const IndexPath& indexPath) {
  // The cell's look is cleared even when the path was not the selected one.
  if (selected_ == indexPath) selected_.reset();
  if (auto cell = visible_.cellAt(indexPath)) cell->setSelected(false);
}

void CollectionView::userSelect(const IndexPath& indexPath) {
  // The delegate may let go of the grid while it hears of the selection.
  auto keepAlive = weak_from_this().lock();
  auto d = delegate();
  // A different earlier selection is deselected and reported first; the delegate hears of the new
  // selection last.
  CellTouches<CollectionViewCell>::choose(selected_, indexPath, visible_, [&](const IndexPath& previous) {
    deselectItemAtIndexPath(previous);
    if (d) d->didDeselectItemAtIndexPath(*this, previous);
  });
  if (d) d->didSelectItemAtIndexPath(*this, indexPath);
}

// MARK: touches

void CollectionView::touchesBegan(const Touches& touches) {
  // A touch that stops moving content selects nothing.
  bool wasMoving = isDecelerating();
  ScrollView::touchesBegan(touches);
  // An earlier press is cleared even when this touch presses nothing.
  pressed_.reset();
  if (wasMoving || !allowsSelection_) return;
  // Only the first touch's location counts.
  CellTouches<CollectionViewCell>::press(pressed_, indexPathForItemAtPoint(touches.front().locationInView(this)),
                                         visible_);
}

void CollectionView::touchesEnded(const Touches& touches) {
  ScrollView::touchesEnded(touches);
  // A touch selects only when something was still pressed as it ended; cancelling releases without
  // choosing.
  if (const auto indexPath = CellTouches<CollectionViewCell>::release(pressed_, visible_)) userSelect(*indexPath);
}

void CollectionView::touchesCancelled(const Touches&) { CellTouches<CollectionViewCell>::release(pressed_, visible_); }

}  // namespace kit
