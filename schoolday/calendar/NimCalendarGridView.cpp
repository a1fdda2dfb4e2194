/*
 * Lays out a grid of tiles supplied by its data source and tracks one selected tile. reloadData
 * rebuilds every tile in row-major order and resizes the view to fit the rows. A single tap
 * recognizer maps a touch point to a row and column, moves the selection there, and reports it to
 * the delegate.
 */
#include "schoolday/calendar/NimCalendarGridView.h"

#include <cmath>

#include "kit/foundation/WeakSelf.h"
#include "kit/ui/TapGestureRecognizer.h"
#include "schoolday/calendar/NimCalendarTileView.h"

NimCalendarGridView::NimCalendarGridView(kit::Rect frame) : kit::View(frame) {}

void NimCalendarGridView::reloadData() {
  const auto dataSource = dataSource_.lock();
  // Without a data source the grid keeps its old tiles and size.
  if (!dataSource) return;
  setClipsToBounds(true);
  rows_ = dataSource->numberOfRowsInGridView(*this);
  rowHeight_ = tileHeight;
  columnWidth_ = bounds().width() / columns;
  auto fitted = frame();
  // Only the height changes. For example, 6 rows at tileHeight 50 give a 300-point-high grid.
  fitted.size.height = rows_ * rowHeight_;
  setFrame(fitted);

  // Old tiles are deselected and removed, and the selection is reset, before new tiles are built.
  for (const auto& tile : tiles_) {
    tile->setSelected(false);
    tile->removeFromSuperview();
  }
  tiles_.clear();
  selectedTileView_.reset();
  for (unsigned row = 0; row < rows_; ++row) {
    for (unsigned column = 0; column < columns; ++column) {
      auto tile = dataSource->tileViewForRow(*this, row, column);
      tile->setFrame({column * columnWidth_, row * rowHeight_, columnWidth_, rowHeight_});
      addSubview(tile);
      // A tile the data source returns already selected becomes the tracked selection.
      if (tile->selected()) selectedTileView_ = tile;
      tiles_.push_back(std::move(tile));
    }
  }

  // The recognizer is created once and reused by later reloads.
  if (!tapGesture_) {
    tapGesture_ = std::make_shared<kit::TapGestureRecognizer>();
    tapGesture_->addTarget(kit::sharedSelf(this), &NimCalendarGridView::tileViewDidTap);
    addGestureRecognizer(tapGesture_);
  }
}

std::shared_ptr<NimCalendarTileView> NimCalendarGridView::tileForRow(unsigned row, unsigned column) const {
  // Tiles are stored row by row, so row 1, column 2 is index 9 with 7 columns. The column check
  // stops a wide column from spilling into the next row.
  const std::size_t index = std::size_t{row} * columns + column;
  if (column >= columns || index >= tiles_.size()) return nullptr;
  return tiles_[index];
}

void NimCalendarGridView::tileViewDidTap(kit::GestureRecognizer& tap) {
  if (columnWidth_ <= 0) return;
  const auto point = tap.locationInView(this);
  // Negative coordinates are rejected before the cast to unsigned.
  if (point.x < 0 || point.y < 0) return;
  const auto row = static_cast<unsigned>(std::floor(point.y / rowHeight_));
  // With 50-point columns, a tap at x = 120 falls in column 2.
  const auto column = static_cast<unsigned>(std::floor(point.x / columnWidth_));
  const auto tapped = tileForRow(row, column);
  if (!tapped) return;
  // The previous tile is deselected before the tapped one is selected, so at most one shows
  // selected.
  if (const auto old = selectedTileView_.lock()) old->setSelected(false);
  tapped->setSelected(true);
  selectedTileView_ = tapped;
  if (const auto delegate = delegate_.lock()) delegate->didSelectAtRow(*this, row, column);
}
