#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "kit/ui/CellTransitions.h"
#include "kit/ui/IndexPath.h"
#include "kit/ui/View.h"

namespace kit {

// The cells a list shows, by index path, and those fading out after a deletion. Retiling keeps
// the cells still wanted, hands the others back first (so the new rows can reuse them), then
// makes the missing ones; its buffers are kept, so scrolling does not allocate.
template <class Cell>
class VisibleCellList {
 public:
  struct Entry {
    IndexPath indexPath;
    std::shared_ptr<Cell> cell;
  };
  using Recycle = std::function<void(std::shared_ptr<Cell>)>;
  using FrameSnapshot = std::vector<std::pair<std::shared_ptr<Cell>, Rect>>;

  explicit VisibleCellList(Recycle recycle) : recycle_(std::move(recycle)) {}

  const std::vector<Entry>& entries() const { return entries_; }
  std::vector<IndexPath>& wanted() { return wanted_; }

  // Shows exactly the index paths in wanted(), which must be in order. `make(indexPath)` gives
  // a new cell; `place(entry)` runs for each kept one.
  template <class Make, class Place>
  void retile(Make make, Place place) {
    scratch_.clear();
    auto wanted = wanted_.begin();
    for (auto& current : entries_) {
      while (wanted != wanted_.end() && *wanted < current.indexPath) ++wanted;
      if (wanted != wanted_.end() && *wanted == current.indexPath) {
        scratch_.push_back(std::move(current));
      } else {
        recycle_(std::move(current.cell));
      }
    }
    entries_.clear();
    auto kept = scratch_.begin();
    for (const IndexPath& indexPath : wanted_) {
      if (kept != scratch_.end() && kept->indexPath == indexPath) {
        place(*kept);
        entries_.push_back(std::move(*kept));
        ++kept;
      } else {
        entries_.push_back({indexPath, make(indexPath)});
      }
    }
    scratch_.clear();
  }

  Entry* find(const IndexPath& indexPath) {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), indexPath,
                               [](const Entry& e, const IndexPath& p) { return e.indexPath < p; });
    return it != entries_.end() && it->indexPath == indexPath ? &*it : nullptr;
  }
  std::shared_ptr<Cell> cellAt(const IndexPath& indexPath) {
    Entry* entry = find(indexPath);
    return entry ? entry->cell : nullptr;
  }
  std::optional<IndexPath> indexPathOfCell(const Cell& cell) const {
    for (const auto& entry : entries_) {
      if (entry.cell.get() == &cell) return entry.indexPath;
    }
    return std::nullopt;
  }
  std::vector<std::shared_ptr<Cell>> cells() const {
    std::vector<std::shared_ptr<Cell>> cells;
    cells.reserve(entries_.size());
    for (const auto& entry : entries_) cells.push_back(entry.cell);
    return cells;
  }
  std::vector<IndexPath> indexPaths() const {
    std::vector<IndexPath> paths;
    paths.reserve(entries_.size());
    for (const auto& entry : entries_) paths.push_back(entry.indexPath);
    return paths;
  }

  // Moves the index paths of rows from `fromRow` on in `section` by `delta`.
  void shift(int section, int fromRow, int delta) {
    for (auto& entry : entries_) shiftPath(entry.indexPath, section, fromRow, delta);
  }
  static void shiftPath(IndexPath& indexPath, int section, int fromRow, int delta) {
    if (indexPath.section == section && indexPath.row >= fromRow) indexPath.row += delta;
  }
  // Where a path ends up when the item at `from` moves to `to` and the others close up.
  static IndexPath movedPath(IndexPath indexPath, const IndexPath& from, const IndexPath& to) {
    if (indexPath == from) return to;
    shiftPath(indexPath, from.section, from.row + 1, -1);
    shiftPath(indexPath, to.section, to.row, 1);
    return indexPath;
  }
  void move(const IndexPath& from, const IndexPath& to) {
    for (auto& entry : entries_) entry.indexPath = movedPath(entry.indexPath, from, to);
    std::sort(entries_.begin(), entries_.end(),
              [](const Entry& a, const Entry& b) { return a.indexPath < b.indexPath; });
  }

  // Takes the row off the list: at once without a transition, else after fading it out.
  void remove(const IndexPath& indexPath, bool animated, double slide, std::weak_ptr<View> owner) {
    Entry* entry = find(indexPath);
    if (!entry) return;
    auto cell = std::move(entry->cell);
    entries_.erase(entries_.begin() + (entry - entries_.data()));
    if (!animated) {
      recycle_(std::move(cell));
      return;
    }
    leaving_.push_back(cell);
    const Cell* leaving = cell.get();
    cellTransitions::disappear(*cell, slide, [this, owner = std::move(owner), leaving] {
      // The list lives as long as its owner.
      if (owner.lock()) finishLeaving(leaving);
    });
  }

  void recycleAll() {
    for (auto& entry : entries_) recycle_(std::move(entry.cell));
    entries_.clear();
    auto leaving = std::move(leaving_);
    leaving_.clear();
    for (auto& cell : leaving) recycle_(std::move(cell));
  }

  FrameSnapshot snapshot() const {
    FrameSnapshot frames;
    frames.reserve(entries_.size());
    for (const auto& entry : entries_) frames.emplace_back(entry.cell, entry.cell->frame());
    return frames;
  }

  // After a change: cells that stayed glide from where they were, new ones in `inserted` fade in.
  void animateFrom(const FrameSnapshot& before, const std::vector<IndexPath>& inserted, double slide) {
    for (const auto& entry : entries_) {
      auto was = std::find_if(before.begin(), before.end(), [&](const auto& b) { return b.first == entry.cell; });
      if (was != before.end()) {
        cellTransitions::move(*entry.cell, was->second);
      } else if (std::find(inserted.begin(), inserted.end(), entry.indexPath) != inserted.end()) {
        cellTransitions::appear(*entry.cell, slide);
      }
    }
  }

 private:
  void finishLeaving(const Cell* cell) {
    auto it = std::find_if(leaving_.begin(), leaving_.end(), [cell](const auto& c) { return c.get() == cell; });
    if (it == leaving_.end()) return;
    auto leaving = std::move(*it);
    leaving_.erase(it);
    recycle_(std::move(leaving));
  }

  Recycle recycle_;
  std::vector<Entry> entries_;
  std::vector<Entry> scratch_;
  std::vector<IndexPath> wanted_;
  std::vector<std::shared_ptr<Cell>> leaving_;
};

}  // namespace kit
