/*
 * Lays out and shows a table of sections and rows on a scroll view, reading counts, heights and
 * cells from a weakly held data source and delegate. Loading is lazy: setters and setDataSource
 * set needsLoad_, and the next tile or query runs loadData, which measures every section into
 * layout_ (positions) and heights_ (measured rows). Each layout pass runs tile, which measures
 * estimated rows now in view, has visible_ keep or make cells for the rows in bounds and hand the
 * rest to pool_, then places section views and fixed views. Row changes edit layout_, heights_ and
 * visible_ in place, reload everything on bad input, then tile again and animate from a frame
 * snapshot taken before the edit.
 */
#include "kit/ui/TableView.h"

#include <algorithm>
#include <cassert>

#include "kit/foundation/Log.h"
#include "kit/gfx/Canvas.h"
#include "kit/ui/CellTouches.h"
#include "kit/ui/CellTransitions.h"
#include "kit/ui/Hairline.h"
#include "kit/ui/TableSectionIndexView.h"
#include "kit/ui/TableViewSwipeToDelete.h"

namespace kit {
namespace {

// Starting value of sectionHeaderHeight_ and sectionFooterHeight_ in the plain style; an untitled
// plain section still gets 0 unless the delegate says otherwise.
constexpr double plainSectionTitleHeight = 22;
// Starting value of both section heights in the grouped style, where even an untitled section
// keeps this gap.
constexpr double groupedSectionGap = 10;
constexpr double groupedTitleHeight = 28;  // at least, so a grouped title fits
constexpr Color groupedBackground = Color::rgb(239, 239, 244);

// Sorts the paths, drops duplicates and, when asked, reverses so the largest comes first;
// insertRows and deleteRows depend on this order to apply each path in turn.
template <class Items>
void sortUnique(Items& items, bool descending) {
  std::sort(items.begin(), items.end());
  items.erase(std::unique(items.begin(), items.end()), items.end());
  if (descending) std::reverse(items.begin(), items.end());
}

}  // namespace

// visible_ is given recycle as the way to let go of a cell, so a cell it drops returns to pool_;
// section heights start at 22 in plain and 10 in grouped.
TableView::TableView(Rect frame, TableViewStyle style)
    : ScrollView(frame),
      style_(style),
      visible_([this](std::shared_ptr<TableViewCell> cell) { recycle(std::move(cell)); }),
      sectionViews_(*this),
      sectionHeaderHeight_(style == TableViewStyle::plain ? plainSectionTitleHeight : groupedSectionGap),
      sectionFooterHeight_(style == TableViewStyle::plain ? plainSectionTitleHeight : groupedSectionGap) {
  setBackgroundColor(style == TableViewStyle::plain ? Color::whiteColor() : groupedBackground);
  setAlwaysBounceVertical(true);
}

TableView::~TableView() = default;

// MARK: sources and settings

void TableView::setDataSource(std::weak_ptr<TableViewDataSource> dataSource) {
  dataSource_ = std::move(dataSource);
  // Only marks the data stale; the sources are read at the next layout or query through
  // ensureLoaded, so several setters in a row cost one load.
  needsLoad_ = true;
  setNeedsLayout();
}

void TableView::setDelegate(std::weak_ptr<TableViewDelegate> delegate) {
  // Passed to the base as well, so the one object serves as both delegates.
  ScrollView::setDelegate(delegate);
  delegate_ = std::move(delegate);
  needsLoad_ = true;
  setNeedsLayout();
}

void TableView::setRowHeight(double height) {
  // Heights are fixed into layout_ at load time, so a change needs a full reload, not just a
  // relayout.
  rowHeight_ = height;
  needsLoad_ = true;
  setNeedsLayout();
}

void TableView::setEstimatedRowHeight(double height) {
  estimatedRowHeight_ = height;
  needsLoad_ = true;
  setNeedsLayout();
}

void TableView::setSectionHeaderHeight(double height) {
  sectionHeaderHeight_ = height;
  needsLoad_ = true;
  setNeedsLayout();
}

void TableView::setSectionFooterHeight(double height) {
  sectionFooterHeight_ = height;
  needsLoad_ = true;
  setNeedsLayout();
}

void TableView::setTableHeaderView(std::shared_ptr<View> view) {
  // The old view leaves the hierarchy first; the new view's frame height, read here only, becomes
  // the space above the first section, so a later change to that frame counts only once the view
  // is set again.
  if (tableHeaderView_) tableHeaderView_->removeFromSuperview();
  tableHeaderView_ = std::move(view);
  if (tableHeaderView_) addSubview(tableHeaderView_);
  layout_.setTableHeaderHeight(tableHeaderView_ ? tableHeaderView_->frame().height() : 0);
  updateContentSize();
  setNeedsLayout();
}

void TableView::setTableFooterView(std::shared_ptr<View> view) {
  if (tableFooterView_) tableFooterView_->removeFromSuperview();
  tableFooterView_ = std::move(view);
  if (tableFooterView_) addSubview(tableFooterView_);
  // layout_ keeps the height seen here for the content size, while placeFixedViews sizes the view
  // from its own frame.
  layout_.setTableFooterHeight(tableFooterView_ ? tableFooterView_->frame().height() : 0);
  updateContentSize();
  setNeedsLayout();
  setNeedsDisplay();
}

void TableView::setBackgroundView(std::shared_ptr<View> view) {
  if (backgroundView_) backgroundView_->removeFromSuperview();
  backgroundView_ = std::move(view);
  // Index 0 puts it under every other subview; makeCell then inserts cells at 1 so they stay above
  // it.
  if (backgroundView_) insertSubview(backgroundView_, 0);
  setNeedsLayout();
}

void TableView::setSeparatorStyle(TableViewCellSeparatorStyle style) {
  separatorStyle_ = style;
  // Separators live on each cell through configureCell, so visible cells are reconfigured at once;
  // the redraw covers the empty-row lines from draw.
  for (const auto& visible : visible_.entries()) configureCell(*visible.cell, visible.indexPath);
  setNeedsDisplay();
}

void TableView::setSeparatorColor(Color color) {
  separatorColor_ = color;
  for (const auto& visible : visible_.entries()) configureCell(*visible.cell, visible.indexPath);
  setNeedsDisplay();
}

void TableView::setSeparatorInset(EdgeInsets inset) {
  separatorInset_ = inset;
  for (const auto& visible : visible_.entries()) configureCell(*visible.cell, visible.indexPath);
  setNeedsDisplay();
}

void TableView::setSectionIndexColor(Color color) {
  sectionIndexColor_ = color;
  // The index view exists only after a load that produced titles; until then the value waits in
  // the field and loadData applies it on creation.
  if (sectionIndex_) sectionIndex_->setTextColor(color);
}

void TableView::setSectionIndexBackgroundColor(Color color) {
  sectionIndexBackgroundColor_ = color;
  if (sectionIndex_) sectionIndex_->setIdleBackgroundColor(color);
}

void TableView::setSectionIndexTrackingBackgroundColor(Color color) {
  sectionIndexTrackingBackgroundColor_ = color;
  if (sectionIndex_) sectionIndex_->setTrackingBackgroundColor(color);
}

// MARK: reuse

void TableView::registerCell(const std::string& identifier, CellFactory factory) {
  pool_.registerFactory(identifier, std::move(factory));
}

std::shared_ptr<TableViewCell> TableView::dequeueReusableCell(const std::string& identifier) {
  return pool_.dequeue(identifier);
}

std::shared_ptr<TableViewCell> TableView::dequeueReusableCell(const std::string& identifier, const IndexPath&) {
  if (auto cell = pool_.dequeue(identifier)) return cell;
  // The platform stops here; a plain cell keeps the list usable.
  log("TableView: no cell class registered for \"", identifier, "\"");
  return std::make_shared<TableViewCell>(TableViewCellStyle::standard, identifier);
}

// MARK: loading

void TableView::ensureLoaded() {
  // Each public query goes through here, so the first one after a setter loads the data.
  if (needsLoad_) loadData();
}

void TableView::reloadData() { loadData(); }

void TableView::loadData() {
  // Cleared first: data source calls below may query the table, and with the flag still set
  // ensureLoaded would start a nested load.
  needsLoad_ = false;
  // Everything tied to the old rows goes: cells return to the pool, the pressed and selected paths
  // and the section views are dropped, since their paths may no longer exist.
  if (swipeToDelete_) swipeToDelete_->hide(false);
  visible_.recycleAll();
  pressed_.reset();
  sectionViews_.removeAll();
  selected_.reset();
  auto source = dataSource();
  // Negative counts are treated as zero; with no data source the table is empty.
  int sections = source ? std::max(0, source->numberOfSectionsInTableView(*this)) : 0;
  // The cache starts empty so no height from the old data survives; measureSection then sizes each
  // section's slots.
  heights_.clear();
  std::vector<TableLayout::Section> content;
  content.reserve(sections);
  for (int s = 0; s < sections; ++s) content.push_back(measureSection(s));
  layout_.setSections(std::move(content));

  indexTitles_ = source ? source->sectionIndexTitlesForTableView(*this) : std::vector<std::string>{};
  // The index view is created once, on the first load with titles, and kept afterwards; later
  // loads only change its titles and whether it is in the hierarchy.
  if (!indexTitles_.empty() && !sectionIndex_) {
    std::weak_ptr<View> weak = weak_from_this();
    // The callback holds the table weakly, so the index view, owned by the table, does not keep it
    // alive; a tap after the table is gone does nothing.
    sectionIndex_ = std::make_shared<TableSectionIndexView>([weak](int index) {
      if (auto self = std::static_pointer_cast<TableView>(weak.lock())) self->jumpToSectionIndex(index);
    });
    sectionIndex_->setTextColor(sectionIndexColor_);
    sectionIndex_->setIdleBackgroundColor(sectionIndexBackgroundColor_);
    sectionIndex_->setTrackingBackgroundColor(sectionIndexTrackingBackgroundColor_);
  }
  if (sectionIndex_) {
    sectionIndex_->setTitles(indexTitles_);
    if (indexTitles_.empty()) {
      sectionIndex_->removeFromSuperview();
    } else {
      addSubview(sectionIndex_);
    }
  }
  updateContentSize();
  setNeedsLayout();
}

// Header and footer heights are resolved now; rows go through rowHeightAt with estimates allowed,
// so with estimatedRowHeight_ above zero no row's delegate height is asked here. resetSection
// sizes the cache for the rows before any height is stored.
TableLayout::Section TableView::measureSection(int section) {
  auto source = dataSource();
  int rows = source ? std::max(0, source->numberOfRowsInSection(*this, section)) : 0;
  TableLayout::Section content;
  content.headerHeight = resolvedHeaderHeight(section);
  content.footerHeight = resolvedFooterHeight(section);
  content.rowHeights.reserve(rows);
  heights_.resetSection(section, rows);
  for (int r = 0; r < rows; ++r) content.rowHeights.push_back(rowHeightAt({section, r}, true));
  return content;
}

double TableView::rowHeightAt(const IndexPath& indexPath, bool estimateAllowed) {
  // A measured height wins over the estimate, so a row measured once keeps its real height. Only
  // the delegate path stores into the cache; an estimate is never cached, which is how
  // measureEstimatedRows tells estimated rows from measured ones.
  if (auto cached = heights_.height(indexPath)) return *cached;
  if (estimateAllowed && estimatedRowHeight_ > 0) return estimatedRowHeight_;
  double height = resolvedRowHeight(indexPath);
  heights_.store(indexPath, height);
  return height;
}

bool TableView::measureEstimatedRows(const Rect& visible) {
  // With no estimate every row was measured at load, so there is nothing to replace.
  if (estimatedRowHeight_ <= 0) return false;
  bool changed = false;
  // Top down, one row at a time: a measured row moves the rows below it, so the rows that end up
  // in view are measured and no others. Each pass measures a new row, so this ends.
  for (;;) {
    std::optional<IndexPath> unmeasured;
    layout_.forEachRowBetween(visible.minY(), visible.maxY(), [&](const IndexPath& p) {
      if (!unmeasured && !heights_.height(p)) unmeasured = p;
    });
    if (!unmeasured) return changed;
    // Estimates not allowed, so this asks the delegate and stores the answer in the cache.
    const double height = rowHeightAt(*unmeasured, false);
    if (!heights_.height(*unmeasured)) {
      assert(!"the height cache holds the same rows as the layout");
      return changed;
    }
    // Only a real difference touches the layout: estimate 44 and measured 44 leaves changed false
    // and the content size as it was.
    if (height != layout_.rowHeight(*unmeasured)) {
      layout_.setRowHeight(*unmeasured, height);
      changed = true;
    }
  }
}

// Any negative answer, automaticDimension included, falls back to rowHeight_, and no delegate
// counts as automatic: delegate -1 with rowHeight_ 44 gives 44, while delegate 0 gives 0.
double TableView::resolvedRowHeight(const IndexPath& indexPath) {
  auto d = delegate();
  double height = d ? d->heightForRowAtIndexPath(*this, indexPath) : automaticDimension;
  return height >= 0 ? height : rowHeight_;
}

// A delegate height of zero or more wins. Otherwise, with defaults, grouped gives max(10, 28) = 28
// for a titled header and 10 for an untitled one; plain gives 22 titled and 0 untitled.
double TableView::resolvedHeaderHeight(int section) {
  auto d = delegate();
  double height = d ? d->heightForHeaderInSection(*this, section) : automaticDimension;
  if (height >= 0) return height;
  auto source = dataSource();
  bool titled = source && !source->titleForHeaderInSection(*this, section).empty();
  if (style_ == TableViewStyle::grouped) {
    return titled ? std::max(sectionHeaderHeight_, groupedTitleHeight) : sectionHeaderHeight_;
  }
  return titled ? sectionHeaderHeight_ : 0;
}

// Same rules as the header, using the footer title and sectionFooterHeight_.
double TableView::resolvedFooterHeight(int section) {
  auto d = delegate();
  double height = d ? d->heightForFooterInSection(*this, section) : automaticDimension;
  if (height >= 0) return height;
  auto source = dataSource();
  bool titled = source && !source->titleForFooterInSection(*this, section).empty();
  if (style_ == TableViewStyle::grouped) {
    return titled ? std::max(sectionFooterHeight_, groupedTitleHeight) : sectionFooterHeight_;
  }
  return titled ? sectionFooterHeight_ : 0;
}

// Compares the data source's counts, clamped at zero as loadData clamps them, with layout_ after
// an edit; any mismatch in sections or in any section's rows returns false and the caller reloads.
// No data source counts as zero sections.
bool TableView::verifyCounts() {
  auto source = dataSource();
  int sections = source ? std::max(0, source->numberOfSectionsInTableView(*this)) : 0;
  if (sections != layout_.numberOfSections()) return false;
  for (int s = 0; s < sections; ++s) {
    if (std::max(0, source->numberOfRowsInSection(*this, s)) != layout_.numberOfRows(s)) return false;
  }
  return true;
}

// Width follows the bounds so content never scrolls sideways; tile calls this again when the width
// changes.
void TableView::updateContentSize() { setContentSize({bounds().width(), layout_.contentHeight()}); }

int TableView::numberOfSections() {
  // Loads if stale but does not tile; the count comes from layout_, not from a fresh data source
  // call.
  ensureLoaded();
  return layout_.numberOfSections();
}

int TableView::numberOfRowsInSection(int section) {
  ensureLoaded();
  return layout_.numberOfRows(section);
}

// MARK: geometry

Rect TableView::rectForSection(int section) {
  ensureLoaded();
  // Out-of-range sections give an empty rect; the same holds for the header and footer forms
  // below.
  if (section < 0 || section >= layout_.numberOfSections()) return {};
  double y = layout_.sectionY(section);
  return {0, y, bounds().width(), layout_.sectionMaxY(section) - y};
}

Rect TableView::rectForHeaderInSection(int section) {
  ensureLoaded();
  if (section < 0 || section >= layout_.numberOfSections()) return {};
  return {0, layout_.sectionY(section), bounds().width(), layout_.headerHeight(section)};
}

Rect TableView::rectForFooterInSection(int section) {
  ensureLoaded();
  if (section < 0 || section >= layout_.numberOfSections()) return {};
  return {0, layout_.footerY(section), bounds().width(), layout_.footerHeight(section)};
}

Rect TableView::rectForRowAtIndexPath(const IndexPath& indexPath) {
  ensureLoaded();
  if (!layout_.contains(indexPath)) return {};
  // A row that only has an estimate is measured here, so the rect has its real height; rows below
  // move and the content size changes as a side effect. configureCell and tileCells rely on this
  // to frame cells at measured heights.
  if (!heights_.height(indexPath)) {
    layout_.setRowHeight(indexPath, rowHeightAt(indexPath, false));
    updateContentSize();
  }
  return {0, layout_.rowY(indexPath), bounds().width(), layout_.rowHeight(indexPath)};
}

std::optional<IndexPath> TableView::indexPathForRowAtPoint(Point point) {
  ensureLoaded();
  // Points beside the table answer nothing; only y decides the row.
  if (point.x < 0 || point.x >= bounds().width()) return std::nullopt;
  return layout_.rowAtY(point.y);
}

// MARK: what is on screen

std::vector<std::shared_ptr<TableViewCell>> TableView::visibleCells() {
  // Layout first, so a pending load or scroll shows in the answer; cells exist only for rows in
  // bounds.
  layoutIfNeeded();
  return visible_.cells();
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() {
  layoutIfNeeded();
  return visible_.indexPaths();
}

std::shared_ptr<TableViewCell> TableView::cellForRowAtIndexPath(const IndexPath& indexPath) {
  layoutIfNeeded();
  return visible_.cellAt(indexPath);
}

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell& cell) {
  layoutIfNeeded();
  return visible_.indexPathOfCell(cell);
}

std::shared_ptr<View> TableView::headerViewForSection(int section) {
  layoutIfNeeded();
  // Section views exist only while their section is in view, so off-screen sections answer
  // whatever sectionViews_ holds for none.
  return sectionViews_.view(section, false);
}

std::shared_ptr<View> TableView::footerViewForSection(int section) {
  layoutIfNeeded();
  return sectionViews_.view(section, true);
}

// MARK: tiling

void TableView::didMoveToWindow() {
  ScrollView::didMoveToWindow();
  // Tried here and again in tile, whichever first finds the table owned by a shared_ptr.
  ensureSwipeToDelete();
}

void TableView::ensureSwipeToDelete() {
  // weak_from_this is expired while no shared_ptr owns the table, e.g. during construction, so the
  // handler waits until one does; it is made at most once.
  if (swipeToDelete_ || weak_from_this().expired()) return;
  swipeToDelete_ = std::make_shared<TableViewSwipeToDelete>(*this);
  swipeToDelete_->install();
}

void TableView::setBounds(Rect bounds) {
  Point old = contentOffset();
  // The offset is compared around the base call: a scroll puts the delete button away with
  // animation, while a size change at the same offset leaves it.
  ScrollView::setBounds(bounds);
  if (swipeToDelete_ && contentOffset() != old) swipeToDelete_->hide(true);
}

void TableView::layoutSubviews() {
  ScrollView::layoutSubviews();
  tile();
}

void TableView::tile() {
  // A data source that asks for layout while giving a cell must not start another pass.
  if (tiling_) return;
  tiling_ = true;
  // Loading happens here when stale, so the first layout reads the data source.
  ensureLoaded();
  ensureSwipeToDelete();
  // A width change, such as a resize, updates the content width before anything is placed.
  if (contentSize().width != bounds().width()) updateContentSize();
  const Rect visible = bounds();
  // Estimates are replaced before cells are made, so cells get measured frames; the content size
  // follows any change.
  if (measureEstimatedRows(visible)) updateContentSize();
  tileCells(visible);
  // A new or raised section view could cover the index, so the index goes back on top, but only
  // while it is in the hierarchy.
  if (sectionViews_.tile(layout_, visible) && sectionIndex_ && sectionIndex_->superview()) {
    bringSubviewToFront(sectionIndex_.get());
  }
  placeFixedViews();
  tiling_ = false;
}

void TableView::tileCells(const Rect& visible) {
  // Filled with the rows between the visible top and bottom in layout order; retile compares it
  // with the shown cells.
  auto& wanted = visible_.wanted();
  wanted.clear();
  layout_.forEachRowBetween(visible.minY(), visible.maxY(), [&wanted](const IndexPath& p) { wanted.push_back(p); });
  // New rows get cells from makeCell; kept rows only get their frames again, since rows above may
  // have changed height.
  visible_.retile([this](const IndexPath& indexPath) { return makeCell(indexPath); },
                  [this](const auto& kept) { kept.cell->setFrame(rectForRowAtIndexPath(kept.indexPath)); });
}

std::shared_ptr<TableViewCell> TableView::makeCell(const IndexPath& indexPath) {
  auto source = dataSource();
  // A data source that returns no cell gets an empty default cell rather than a gap.
  std::shared_ptr<TableViewCell> cell = source ? source->cellForRowAtIndexPath(*this, indexPath) : nullptr;
  if (!cell) cell = std::make_shared<TableViewCell>();
  configureCell(*cell, indexPath);
  // Under the headers and whatever else lies on the table.
  if (!cell->isDescendantOf(this)) insertSubview(cell, backgroundView_ ? 1 : 0);
  // Told after the cell is configured and in the table, so the delegate sees its final frame and
  // state.
  if (auto d = delegate()) d->willDisplayCell(*this, *cell, indexPath);
  return cell;
}

void TableView::configureCell(TableViewCell& cell, const IndexPath& indexPath) {
  // Frame and alpha change without animation so a reused cell jumps to its new row instead of
  // sliding from its last one, and shows fully whatever alpha it had before.
  cellTransitions::withoutAnimation([&] {
    cell.setFrame(rectForRowAtIndexPath(indexPath));
    cell.setAlpha(1);
  });
  cell.setUserInteractionEnabled(true);
  // State comes from the table's paths, not the cell's own, since the cell may have shown another
  // row.
  cell.setHighlighted(pressed_ == indexPath);
  cell.setSelected(selected_ == indexPath);
  cell.setSeparator(separatorStyle_ == TableViewCellSeparatorStyle::singleLine, separatorColor_, separatorInset_);
  // The cell shows new content: let it place its labels again.
  cell.setNeedsLayout();
}

void TableView::recycle(std::shared_ptr<TableViewCell> cell) {
  // Animations end before the cell is parked so none keeps running once it shows another row.
  cell->removeAllAnimations();
  cell->removeFromSuperview();
  pool_.enqueue(std::move(cell));
}

void TableView::placeFixedViews() {
  const Rect& b = bounds();
  // The background fills the visible area and follows each scroll, since tile calls this on every
  // pass.
  if (backgroundView_) backgroundView_->setFrame(b);
  if (tableHeaderView_) tableHeaderView_->setFrame({0, 0, b.width(), layout_.tableHeaderHeight()});
  if (tableFooterView_) {
    // Placed at the layout's footer position with the view's own frame height.
    tableFooterView_->setFrame({0, layout_.tableFooterY(), b.width(), tableFooterView_->frame().height()});
  }
  if (sectionIndex_ && !indexTitles_.empty()) {
    const EdgeInsets& inset = contentInset();
    // Runs down the right edge of the visible area between the insets: height 600 with insets 64
    // and 0 gives a 536 tall strip, and never a negative one.
    sectionIndex_->setFrame({b.maxX() - TableSectionIndexView::width, b.minY() + inset.top,
                             TableSectionIndexView::width, std::max(0.0, b.height() - inset.top - inset.bottom)});
  }
}

void TableView::jumpToSectionIndex(int index) {
  auto source = dataSource();
  // A missing source or an index past the titles does nothing.
  if (!source || index < 0 || index >= static_cast<int>(indexTitles_.size())) return;
  ensureLoaded();
  int section = source->sectionForSectionIndexTitle(*this, indexTitles_[index], index);
  if (section < 0 || section >= layout_.numberOfSections()) return;
  // Puts the section's top just below the top inset, clamped to the scrollable range so late
  // sections stop at the end; not animated.
  double y =
      std::clamp(layout_.sectionY(section) - contentInset().top, minimumContentOffset().y, maximumContentOffset().y);
  setContentOffset({contentOffset().x, y});
}

// MARK: changes

void TableView::reloadRows(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation) {
  ensureLoaded();
  // The delete button goes without animation because rows are about to change.
  if (swipeToDelete_) swipeToDelete_->hide(false);
  for (const auto& indexPath : indexPaths) {
    // Every path is checked before anything changes, so a bad path reloads from an untouched
    // state.
    if (!layout_.contains(indexPath)) {
      log("TableView: reloading a row that is not there; reloading all");
      reloadData();
      return;
    }
  }
  // Frames before the change, which finishChange animates from.
  auto before = visible_.snapshot();
  for (const auto& indexPath : indexPaths) {
    removeVisibleRow(indexPath, animation);
    // The old height is dropped and the row gets the estimate when one is set, else a fresh
    // delegate height.
    heights_.invalidate(indexPath);
    layout_.setRowHeight(indexPath, rowHeightAt(indexPath, true));
    if (selected_ == indexPath) selected_.reset();
  }
  // The reloaded rows count as inserted, so their new cells animate in.
  finishChange(before, indexPaths, animation);
}

void TableView::reloadSections(const std::vector<int>& sections, TableViewRowAnimation animation) {
  ensureLoaded();
  if (swipeToDelete_) swipeToDelete_->hide(false);
  auto before = visible_.snapshot();
  std::vector<IndexPath> renewed;
  for (int section : sections) {
    if (section < 0 || section >= layout_.numberOfSections()) {
      log("TableView: reloading a section that is not there; reloading all");
      reloadData();
      return;
    }
    // Collected first, so the removals do not run while the visible entries are being walked.
    std::vector<IndexPath> leaving;
    for (const auto& visible : visible_.entries()) {
      if (visible.indexPath.section == section) leaving.push_back(visible.indexPath);
    }
    for (const auto& indexPath : leaving) removeVisibleRow(indexPath, animation);
    sectionViews_.removeSection(section);
    if (selected_ && selected_->section == section) selected_.reset();
    // Counts and heights are read again from the sources, so the section may come back with a
    // different number of rows.
    layout_.replaceSection(section, measureSection(section));
    // Every row of the renewed section animates in as new.
    for (int row = 0; row < layout_.numberOfRows(section); ++row) renewed.push_back({section, row});
  }
  finishChange(before, renewed, animation);
}

void TableView::insertRows(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation) {
  ensureLoaded();
  if (swipeToDelete_) swipeToDelete_->hide(false);
  // A copy, sorted ascending with duplicates dropped.
  auto sorted = indexPaths;
  sortUnique(sorted, false);
  auto before = visible_.snapshot();
  for (const auto& indexPath : sorted) {
    // A row may equal the count, which appends; the count grows with each insert, so with 6 rows
    // inserting {0,2} then {0,7} passes, since after the first the section has 7.
    if (indexPath.section < 0 || indexPath.section >= layout_.numberOfSections() || indexPath.row < 0 ||
        indexPath.row > layout_.numberOfRows(indexPath.section)) {
      log("TableView: inserting a row out of range; reloading all");
      reloadData();
      return;
    }
    // In increasing order each path is already where it ends up.
    shiftRows(indexPath.section, indexPath.row, 1);
    // Cache and layout take the new row at its path; its height is the estimate when set, else
    // measured now.
    heights_.insertRow(indexPath);
    layout_.insertRow(indexPath, rowHeightAt(indexPath, true));
  }
  // Checked after all edits: the data source must already report the new rows, e.g. 8 after two
  // inserts into 6.
  if (!verifyCounts()) {
    log("TableView: the data source's counts disagree with the inserted rows; reloading all");
    reloadData();
    return;
  }
  finishChange(before, sorted, animation);
}

void TableView::deleteRows(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation) {
  ensureLoaded();
  if (swipeToDelete_) swipeToDelete_->hide(false);
  auto sorted = indexPaths;
  // Sorted descending with duplicates dropped, so a row listed twice is deleted once.
  sortUnique(sorted, true);
  for (const auto& indexPath : sorted) {
    // All paths are checked before any is removed.
    if (!layout_.contains(indexPath)) {
      log("TableView: deleting a row that is not there; reloading all");
      reloadData();
      return;
    }
  }
  auto before = visible_.snapshot();
  // In decreasing order a deletion never moves the rows still to delete.
  for (const auto& indexPath : sorted) {
    removeVisibleRow(indexPath, animation);
    // A removed row can no longer be selected or pressed; paths after it then move up one in
    // shiftRows.
    if (selected_ == indexPath) selected_.reset();
    if (pressed_ == indexPath) pressed_.reset();
    layout_.removeRow(indexPath);
    heights_.removeRow(indexPath);
    // Rows after the deleted one move up: deleting {0,2} turns visible {0,3} into {0,2}, and the
    // selected and pressed paths move the same way.
    shiftRows(indexPath.section, indexPath.row + 1, -1);
  }
  if (!verifyCounts()) {
    log("TableView: the data source's counts disagree with the deleted rows; reloading all");
    reloadData();
    return;
  }
  // Deleted rows went to removeVisibleRow with the animation; nothing animates in.
  finishChange(before, {}, animation);
}

void TableView::finishChange(const VisibleCellList<TableViewCell>::FrameSnapshot& before,
                             const std::vector<IndexPath>& inserted, TableViewRowAnimation animation) {
  // Content size first, so tile works with the new height; tile places cells at their final frames
  // and the animation runs from the snapshot to them.
  updateContentSize();
  tile();
  if (animation != TableViewRowAnimation::none) visible_.animateFrom(before, inserted, slideFor(animation));
}

void TableView::removeVisibleRow(const IndexPath& indexPath, TableViewRowAnimation animation) {
  // Animated only when an animation is asked for; the table goes to visible_ as a weak reference.
  visible_.remove(indexPath, animation != TableViewRowAnimation::none, slideFor(animation), weak_from_this());
}

void TableView::shiftRows(int section, int fromRow, int delta) {
  visible_.shift(section, fromRow, delta);
  // The selected and pressed paths move with the rows, so they keep naming the same data row.
  if (selected_) VisibleCellList<TableViewCell>::shiftPath(*selected_, section, fromRow, delta);
  if (pressed_) VisibleCellList<TableViewCell>::shiftPath(*pressed_, section, fromRow, delta);
}

double TableView::slideFor(TableViewRowAnimation animation) const {
  switch (animation) {
    // left slides by minus the table width, e.g. -320 for a 320 wide table, right by the width,
    // and every other animation by 0.
    case TableViewRowAnimation::left: return -bounds().width();
    case TableViewRowAnimation::right: return bounds().width();
    default: return 0;
  }
}

// MARK: scrolling

void TableView::scrollToRowAtIndexPath(const IndexPath& indexPath, TableViewScrollPosition position, bool animated) {
  ensureLoaded();
  if (!layout_.contains(indexPath)) return;
  const Rect row = rectForRowAtIndexPath(indexPath);
  const EdgeInsets& inset = contentInset();
  const double height = bounds().height();
  // A pinned header covers the top of its section's rows.
  const double covered = style_ == TableViewStyle::plain ? layout_.headerHeight(indexPath.section) : 0;
  // Offsets that put the row just below the top inset and pinned header, or its bottom at the
  // bottom inset: row 300 to 344, header 22, insets 0, height 500 give topY 278 and bottomY -156.
  const double topY = row.minY() - inset.top - covered;
  const double bottomY = row.maxY() - height + inset.bottom;
  double y = contentOffset().y;
  switch (position) {
    case TableViewScrollPosition::top: y = topY; break;
    case TableViewScrollPosition::bottom: y = bottomY; break;
    // Centers the row in the area between the insets: midY 322, height 500 and no insets give 72.
    case TableViewScrollPosition::middle: y = row.midY() - (height + inset.top - inset.bottom) / 2; break;
    case TableViewScrollPosition::none:
      // Scrolls only as far as needed: an offset past topY comes back to it, one before bottomY
      // moves up to it, and a row already in view leaves the offset as is.
      if (y > topY) {
        y = topY;
      } else if (y < bottomY) {
        y = bottomY;
      }
      break;
  }
  // The upper bound is at least the lower one, so content shorter than the table rests at the
  // minimum offset.
  y = std::clamp(y, minimumContentOffset().y, std::max(minimumContentOffset().y, maximumContentOffset().y));
  setContentOffset({contentOffset().x, y}, animated);
}

// MARK: selection

void TableView::setAllowsSelection(bool allows) {
  allowsSelection_ = allows;
  // Deselects without telling the delegate.
  if (!allows && selected_) deselectRowAtIndexPath(*selected_, false);
}

void TableView::selectRowAtIndexPath(const std::optional<IndexPath>& indexPath, bool animated,
                                     TableViewScrollPosition position) {
  ensureLoaded();
  // Any other selected row is deselected first, so passing nullopt just clears the selection.
  if (selected_ && selected_ != indexPath) deselectRowAtIndexPath(*selected_, animated);
  // An invalid path leaves no row selected.
  if (!indexPath || !layout_.contains(*indexPath)) return;
  selected_ = indexPath;
  // An off-screen row has no cell; configureCell marks it selected when it comes into view.
  if (auto cell = visible_.cellAt(*indexPath)) cell->setSelected(true, animated);
  if (position != TableViewScrollPosition::none) scrollToRowAtIndexPath(*indexPath, position, animated);
}

void TableView::deselectRowAtIndexPath(const IndexPath& indexPath, bool animated) {
  // The table's path is cleared only if it matches, while a visible cell at the path is deselected
  // either way.
  if (selected_ == indexPath) selected_.reset();
  if (auto cell = visible_.cellAt(indexPath)) cell->setSelected(false, animated);
}

void TableView::userSelect(const IndexPath& indexPath) {
  // The delegate may let go of the table while it hears of the selection.
  auto keepAlive = weak_from_this().lock();
  auto d = delegate();
  // The callback deselects a previously selected row and reports it to the delegate; didSelect
  // comes only after choose returns.
  CellTouches<TableViewCell>::choose(selected_, indexPath, visible_, [&](const IndexPath& previous) {
    deselectRowAtIndexPath(previous, false);
    if (d) d->didDeselectRowAtIndexPath(*this, previous);
  });
  if (d) d->didSelectRowAtIndexPath(*this, indexPath);
}

std::optional<IndexPath> TableView::indexPathForDeleteConfirmation() const {
  // Nothing until the swipe handler exists.
  return swipeToDelete_ ? swipeToDelete_->shownIndexPath() : std::nullopt;
}

void TableView::hideDeleteConfirmation(bool animated) {
  if (swipeToDelete_) swipeToDelete_->hide(animated);
}

// MARK: touches

void TableView::touchesBegan(const Touches& touches) {
  // A touch that stops moving content, or that only puts the delete button away, selects nothing.
  bool wasMoving = isDecelerating();
  ScrollView::touchesBegan(touches);
  // Any earlier press is forgotten before this touch decides anything.
  pressed_.reset();
  // A touch while the delete button shows only hides it.
  if (swipeToDelete_ && swipeToDelete_->shownIndexPath()) {
    swipeToDelete_->hide(true);
    return;
  }
  if (wasMoving || !allowsSelection_) return;
  // Only the first touch's point, in table coordinates, decides which row is pressed.
  CellTouches<TableViewCell>::press(pressed_, indexPathForRowAtPoint(touches.front().locationInView(this)), visible_);
}

void TableView::touchesEnded(const Touches& touches) {
  ScrollView::touchesEnded(touches);
  // A press confirmed on release becomes a user selection, which tells the delegate.
  if (const auto indexPath = CellTouches<TableViewCell>::release(pressed_, visible_)) userSelect(*indexPath);
}

// Releases the press without selecting anything.
void TableView::touchesCancelled(const Touches&) { CellTouches<TableViewCell>::release(pressed_, visible_); }

// MARK: drawing

void TableView::draw(Canvas& canvas) {
  ScrollView::draw(canvas);
  // The platform's empty rows below the last one.
  if (style_ != TableViewStyle::plain || separatorStyle_ == TableViewCellSeparatorStyle::none || tableFooterView_ ||
      rowHeight_ <= 0) {
    return;
  }
  const Rect& b = bounds();
  double left = separatorInset_.left;
  double width = std::max(0.0, b.width() - left - separatorInset_.right);
  // Each line sits at the bottom edge of an empty row, one rowHeight_ apart from the content end:
  // content 400, rowHeight_ 44 and bounds 0 to 600 give lines ending at 444, 488, 532 and 576.
  for (double y = layout_.contentHeight() + rowHeight_; y - kHairline < b.maxY(); y += rowHeight_) {
    // Lines above the visible top are stepped over without drawing.
    if (y >= b.minY()) canvas.fillRect({left, y - kHairline, width, kHairline}, separatorColor_);
  }
}

}  // namespace kit
