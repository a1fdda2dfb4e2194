#pragma once

#include <memory>
#include <vector>

#include "kit/ui/View.h"

namespace kit {
class GestureRecognizer;
class TapGestureRecognizer;
}  // namespace kit

class NimCalendarGridView;
class NimCalendarTileView;

class NimCalendarGridViewDataSource {
 public:
  virtual ~NimCalendarGridViewDataSource() = default;
  virtual unsigned numberOfRowsInGridView(NimCalendarGridView& gridView) = 0;
  // A configured tile for the place.
  virtual std::shared_ptr<NimCalendarTileView> tileViewForRow(NimCalendarGridView& gridView, unsigned row,
                                                              unsigned column) = 0;
};

class NimCalendarGridViewDelegate {
 public:
  virtual ~NimCalendarGridViewDelegate() = default;
  virtual void didSelectAtRow(NimCalendarGridView& gridView, unsigned row, unsigned column) {
    (void)gridView;
    (void)row;
    (void)column;
  }
};

// The month's tiles, seven columns and one row per week. The grid is exactly as high as its
// rows, so a tap below the last week never reaches it.
class NimCalendarGridView : public kit::View {
 public:
  static constexpr unsigned columns = 7;
  static constexpr double tileHeight = 35;
  // The most weeks a month spreads over.
  static constexpr unsigned maximumRows = 6;

  explicit NimCalendarGridView(kit::Rect frame);

  void setDataSource(std::weak_ptr<NimCalendarGridViewDataSource> dataSource) { dataSource_ = std::move(dataSource); }
  void setDelegate(std::weak_ptr<NimCalendarGridViewDelegate> delegate) { delegate_ = std::move(delegate); }

  // Rebuilds every tile from the data source (nothing without one) and fits the height to the rows.
  void reloadData();
  std::shared_ptr<NimCalendarTileView> tileForRow(unsigned row, unsigned column) const;
  unsigned numberOfRows() const { return rows_; }
  double rowHeight() const { return rowHeight_; }
  double columnWidth() const { return columnWidth_; }
  const std::vector<std::shared_ptr<NimCalendarTileView>>& tiles() const { return tiles_; }
  std::shared_ptr<NimCalendarTileView> selectedTileView() const { return selectedTileView_.lock(); }

  void tileViewDidTap(kit::GestureRecognizer& tap);

 private:
  std::weak_ptr<NimCalendarGridViewDataSource> dataSource_;
  std::weak_ptr<NimCalendarGridViewDelegate> delegate_;
  unsigned rows_ = 0;
  double rowHeight_ = tileHeight;
  double columnWidth_ = 0;
  std::vector<std::shared_ptr<NimCalendarTileView>> tiles_;
  std::weak_ptr<NimCalendarTileView> selectedTileView_;
  std::shared_ptr<kit::TapGestureRecognizer> tapGesture_;
};
