#pragma once

#include <memory>

namespace kit {
class TableViewCell;
class View;
}  // namespace kit

// Shows a list's row in a reused cell in place of what the cell showed before: the cell takes the
// row's frame and stays clear, so the table's background shows around the row.
void showRowInCell(kit::TableViewCell& cell, const std::shared_ptr<kit::View>& row);
