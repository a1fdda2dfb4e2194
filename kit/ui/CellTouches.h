#pragma once

#include <optional>
#include <utility>

#include "kit/ui/IndexPath.h"
#include "kit/ui/VisibleCellList.h"

namespace kit {

// The touch handling that tables and grids share, over their pressed and selected index paths:
// the cell under a touch highlights while it is pressed, lifting the touch chooses it, and a
// choice replaces the one selection there is.
template <class Cell>
class CellTouches {
 public:
  // Highlights the cell at `indexPath` (none: nothing is pressed).
  static void press(std::optional<IndexPath>& pressed, const std::optional<IndexPath>& indexPath,
                    VisibleCellList<Cell>& visible) {
    pressed = indexPath;
    highlight(pressed, visible, true);
  }

  // Takes the highlight away; answers what was pressed, which a lifted touch then chooses.
  static std::optional<IndexPath> release(std::optional<IndexPath>& pressed, VisibleCellList<Cell>& visible) {
    highlight(pressed, visible, false);
    return std::exchange(pressed, std::nullopt);
  }

  // Selects `indexPath`; a different earlier selection goes first, through `deselect(previous)`,
  // which also tells whoever listens.
  template <class Deselect>
  static void choose(std::optional<IndexPath>& selected, const IndexPath& indexPath, VisibleCellList<Cell>& visible,
                     Deselect deselect) {
    if (selected && *selected != indexPath) deselect(IndexPath{*selected});
    selected = indexPath;
    if (auto cell = visible.cellAt(indexPath)) cell->setSelected(true);
  }

 private:
  CellTouches() = delete;

  static void highlight(const std::optional<IndexPath>& indexPath, VisibleCellList<Cell>& visible, bool on) {
    if (!indexPath) return;
    if (auto cell = visible.cellAt(*indexPath)) cell->setHighlighted(on);
  }
};

}  // namespace kit
