#include "kit/ui/web/TableElement.h"

#include <litehtml/table.h>

#include <vector>

namespace kit::web {

int TableElement::render(int x, int y, int max_width, bool second_pass) {
  releaseColumnWidths();
  const int maxContentWidth = el_table::render(x, y, max_width, second_pass);
  // Again with the shares as the columns' widths; what the table asks of its container stays
  // what its content asks.
  if (shareSpareWidth()) el_table::render(x, y, max_width, second_pass);
  return maxContentWidth;
}

bool TableElement::shareSpareWidth() {
  if (!m_grid || m_css_width.is_predefined() || m_grid->cols_count() < 2) return false;
  const int columns = m_grid->cols_count();
  int width = 0;
  int asked = 0;
  for (int col = 0; col < columns; ++col) {
    const auto& column = m_grid->column(col);
    if (!column.css_width.is_predefined()) return false;
    width += column.width;
    asked += column.max_width;
  }
  if (width <= asked) return false;  // no room left over

  std::vector<int> shares(columns);
  int given = 0;
  for (int col = 0; col < columns; ++col) {
    const int wants = m_grid->column(col).max_width;
    shares[col] = asked > 0 ? static_cast<int>(static_cast<long long>(width) * wants / asked) : width / columns;
    given += shares[col];
  }
  for (int col = 0; given < width; col = (col + 1) % columns, ++given) ++shares[col];  // rounding's pixels

  bool changed = false;
  for (int col = 0; col < columns; ++col) changed = changed || shares[col] != m_grid->column(col).width;
  if (!changed) return false;
  for (int col = 0; col < columns; ++col) {
    m_grid->column(col).css_width.set_value(static_cast<float>(shares[col]), litehtml::css_units_px);
  }
  columnWidthsSet_ = true;
  return true;
}

void TableElement::releaseColumnWidths() {
  if (!columnWidthsSet_ || !m_grid) return;
  for (int col = 0; col < m_grid->cols_count(); ++col) m_grid->column(col).css_width.predef(0);
  columnWidthsSet_ = false;
}

}  // namespace kit::web
