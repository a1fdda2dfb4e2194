#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/ui/CellReusePool.h"
#include "kit/ui/IndexPath.h"
#include "kit/ui/RowHeightCache.h"
#include "kit/ui/ScrollView.h"
#include "kit/ui/TableLayout.h"
#include "kit/ui/TableSectionViews.h"
#include "kit/ui/TableViewCell.h"
#include "kit/ui/TableViewDataSource.h"
#include "kit/ui/TableViewDelegate.h"
#include "kit/ui/VisibleCellList.h"

namespace kit {

class TableSectionIndexView;
class TableViewSwipeToDelete;

enum class TableViewStyle { plain, grouped };
enum class TableViewCellSeparatorStyle { none, singleLine };
enum class TableViewScrollPosition { none, top, middle, bottom };
// left and right slide the rows sideways as they fade; the others fade; none changes at once.
enum class TableViewRowAnimation { fade, right, left, top, bottom, none, middle, automatic };

// A vertical list of rows in sections, each with an optional header and footer, between an
// optional table header view and table footer view. Rows lie by their heights; only the rows in
// view have cells, which go back to a reuse pool as they scroll out. The data is read when the
// table is first laid out or reloaded; inserts and deletes take effect at once and animate only
// the drawing. In the plain style the header of the topmost section stays pinned at the top.
class TableView : public ScrollView {
 public:
  static constexpr double automaticDimension = -1;

  explicit TableView(Rect frame = {}, TableViewStyle style = TableViewStyle::plain);
  ~TableView() override;

  TableViewStyle style() const { return style_; }

  void setDataSource(std::weak_ptr<TableViewDataSource> dataSource);
  std::shared_ptr<TableViewDataSource> dataSource() const { return dataSource_.lock(); }
  // Also the scroll view delegate.
  void setDelegate(std::weak_ptr<TableViewDelegate> delegate);
  std::shared_ptr<TableViewDelegate> delegate() const { return delegate_.lock(); }

  // What automatic heights resolve to.
  double rowHeight() const { return rowHeight_; }
  void setRowHeight(double height);
  // Above zero, a row's height is asked only when the row is about to show, and this stands in
  // for it until then: a reload of a long list then measures a screenful, not every row.
  double estimatedRowHeight() const { return estimatedRowHeight_; }
  void setEstimatedRowHeight(double height);
  double sectionHeaderHeight() const { return sectionHeaderHeight_; }
  void setSectionHeaderHeight(double height);
  double sectionFooterHeight() const { return sectionFooterHeight_; }
  void setSectionFooterHeight(double height);

  // Above the first section and below the last, as wide as the table, as high as their frames.
  const std::shared_ptr<View>& tableHeaderView() const { return tableHeaderView_; }
  void setTableHeaderView(std::shared_ptr<View> view);
  // In the plain style a table without a footer view draws separators for empty rows below its
  // last row, as the platform does; an empty footer view stops that.
  const std::shared_ptr<View>& tableFooterView() const { return tableFooterView_; }
  void setTableFooterView(std::shared_ptr<View> view);
  // Behind the rows, filling the visible area.
  const std::shared_ptr<View>& backgroundView() const { return backgroundView_; }
  void setBackgroundView(std::shared_ptr<View> view);

  TableViewCellSeparatorStyle separatorStyle() const { return separatorStyle_; }
  void setSeparatorStyle(TableViewCellSeparatorStyle style);
  const Color& separatorColor() const { return separatorColor_; }
  void setSeparatorColor(Color color);
  // Only left and right count.
  const EdgeInsets& separatorInset() const { return separatorInset_; }
  void setSeparatorInset(EdgeInsets inset);

  const Color& sectionIndexColor() const { return sectionIndexColor_; }
  void setSectionIndexColor(Color color);
  const Color& sectionIndexBackgroundColor() const { return sectionIndexBackgroundColor_; }
  void setSectionIndexBackgroundColor(Color color);
  const Color& sectionIndexTrackingBackgroundColor() const { return sectionIndexTrackingBackgroundColor_; }
  void setSectionIndexTrackingBackgroundColor(Color color);

  // Reuse. A registered identifier always yields a cell; without registration the one-argument
  // form answers nullptr when no cell is parked. Parked cells get prepareForReuse().
  using CellFactory = std::function<std::shared_ptr<TableViewCell>()>;
  void registerCell(const std::string& identifier, CellFactory factory);
  template <class Cell>
  void registerCellClass(const std::string& identifier) {
    registerCell(identifier, [identifier] { return std::make_shared<Cell>(TableViewCellStyle::standard, identifier); });
  }
  std::shared_ptr<TableViewCell> dequeueReusableCell(const std::string& identifier);
  std::shared_ptr<TableViewCell> dequeueReusableCell(const std::string& identifier, const IndexPath& indexPath);

  // Data.
  void reloadData();
  void reloadRows(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation);
  void reloadSections(const std::vector<int>& sections, TableViewRowAnimation animation);
  // The data source already holds the change; counts that disagree with it reload everything.
  void insertRows(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation);
  void deleteRows(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation);
  int numberOfSections();
  int numberOfRowsInSection(int section);

  // Geometry, in the table's content coordinates.
  Rect rectForSection(int section);
  Rect rectForHeaderInSection(int section);
  Rect rectForFooterInSection(int section);
  Rect rectForRowAtIndexPath(const IndexPath& indexPath);
  // Nothing over headers, footers, the table header and footer, and outside the rows.
  std::optional<IndexPath> indexPathForRowAtPoint(Point point);

  // What is on screen.
  std::vector<std::shared_ptr<TableViewCell>> visibleCells();
  std::vector<IndexPath> indexPathsForVisibleRows();
  // The cell of a visible row, else nullptr.
  std::shared_ptr<TableViewCell> cellForRowAtIndexPath(const IndexPath& indexPath);
  std::optional<IndexPath> indexPathForCell(const TableViewCell& cell);
  std::shared_ptr<View> headerViewForSection(int section);
  std::shared_ptr<View> footerViewForSection(int section);

  void scrollToRowAtIndexPath(const IndexPath& indexPath, TableViewScrollPosition position, bool animated);

  // Selection: one row at a time. The programmatic calls tell the delegate nothing.
  bool allowsSelection() const { return allowsSelection_; }
  void setAllowsSelection(bool allows);
  const std::optional<IndexPath>& indexPathForSelectedRow() const { return selected_; }
  void selectRowAtIndexPath(const std::optional<IndexPath>& indexPath, bool animated, TableViewScrollPosition position);
  void deselectRowAtIndexPath(const IndexPath& indexPath, bool animated);

  // The row whose delete button shows after a swipe, if any, and taking the button away.
  std::optional<IndexPath> indexPathForDeleteConfirmation() const;
  void hideDeleteConfirmation(bool animated);

  void setBounds(Rect bounds) override;
  void didMoveToWindow() override;
  void layoutSubviews() override;
  void draw(Canvas& canvas) override;
  void touchesBegan(const Touches& touches) override;
  void touchesEnded(const Touches& touches) override;
  void touchesCancelled(const Touches& touches) override;

 private:
  void ensureLoaded();
  void loadData();
  TableLayout::Section measureSection(int section);
  double resolvedRowHeight(const IndexPath& indexPath);
  // The cached height, else the estimate where one stands in, else the delegate's answer.
  double rowHeightAt(const IndexPath& indexPath, bool estimateAllowed);
  // Replaces the estimates of the rows showing in `visible`; true when any height changed.
  bool measureEstimatedRows(const Rect& visible);
  double resolvedHeaderHeight(int section);
  double resolvedFooterHeight(int section);
  bool verifyCounts();
  void updateContentSize();
  void ensureSwipeToDelete();

  void tile();
  void tileCells(const Rect& visible);
  void placeFixedViews();
  std::shared_ptr<TableViewCell> makeCell(const IndexPath& indexPath);
  void configureCell(TableViewCell& cell, const IndexPath& indexPath);
  void recycle(std::shared_ptr<TableViewCell> cell);

  // Row changes: what is on screen follows at once; only the drawing animates.
  void removeVisibleRow(const IndexPath& indexPath, TableViewRowAnimation animation);
  void shiftRows(int section, int fromRow, int delta);
  void finishChange(const VisibleCellList<TableViewCell>::FrameSnapshot& before, const std::vector<IndexPath>& inserted,
                    TableViewRowAnimation animation);
  double slideFor(TableViewRowAnimation animation) const;

  void jumpToSectionIndex(int index);
  void userSelect(const IndexPath& indexPath);

  TableViewStyle style_;
  std::weak_ptr<TableViewDataSource> dataSource_;
  std::weak_ptr<TableViewDelegate> delegate_;
  TableLayout layout_;
  RowHeightCache heights_;
  CellReusePool<TableViewCell> pool_;
  VisibleCellList<TableViewCell> visible_;
  TableSectionViews sectionViews_;
  std::shared_ptr<View> tableHeaderView_;
  std::shared_ptr<View> tableFooterView_;
  std::shared_ptr<View> backgroundView_;
  std::shared_ptr<TableSectionIndexView> sectionIndex_;
  std::vector<std::string> indexTitles_;
  std::shared_ptr<TableViewSwipeToDelete> swipeToDelete_;
  std::optional<IndexPath> selected_;
  std::optional<IndexPath> pressed_;
  double rowHeight_ = TableViewCell::defaultHeight;
  double estimatedRowHeight_ = 0;
  double sectionHeaderHeight_;
  double sectionFooterHeight_;
  TableViewCellSeparatorStyle separatorStyle_ = TableViewCellSeparatorStyle::singleLine;
  Color separatorColor_ = Color::rgb(200, 199, 204);
  EdgeInsets separatorInset_{0, TableViewCell::contentMargin, 0, 0};
  Color sectionIndexColor_ = Color::rgb(0, 122, 255);
  Color sectionIndexBackgroundColor_ = Color::clearColor();
  Color sectionIndexTrackingBackgroundColor_ = Color::clearColor();
  bool allowsSelection_ = true;
  bool needsLoad_ = true;
  bool tiling_ = false;
};

}  // namespace kit
