/*
 * Keeps one vector of heights for each section, with -1 marking a row whose height has not been
 * stored. Every method checks the section and row and silently ignores ones out of range. Rows are
 * inserted and removed in place, so later rows' stored heights shift with them. resetSection must
 * be called for a section before any of its rows can hold a height.
 */
#include "kit/ui/RowHeightCache.h"

namespace kit {
namespace {

// Any negative value reads as unasked, so storing a negative height also leaves the row unasked.
constexpr double unasked = -1;

bool holds(const std::vector<double>& rows, int row) { return row >= 0 && row < static_cast<int>(rows.size()); }

}  // namespace

void RowHeightCache::resetSection(int section, int rows) {
  if (section < 0) return;
  // Growing to reach a section also creates empty sections before it; those hold no rows until
  // reset.
  if (section >= static_cast<int>(sections_.size())) sections_.resize(section + 1);
  sections_[section].assign(rows, unasked);
}

std::vector<double>* RowHeightCache::rowsOf(int section) {
  return section >= 0 && section < static_cast<int>(sections_.size()) ? &sections_[section] : nullptr;
}

const std::vector<double>* RowHeightCache::rowsOf(int section) const {
  return section >= 0 && section < static_cast<int>(sections_.size()) ? &sections_[section] : nullptr;
}

std::optional<double> RowHeightCache::height(const IndexPath& indexPath) const {
  const auto* rows = rowsOf(indexPath.section);
  if (rows == nullptr || !holds(*rows, indexPath.row) || (*rows)[indexPath.row] < 0) return std::nullopt;
  return (*rows)[indexPath.row];
}

void RowHeightCache::store(const IndexPath& indexPath, double height) {
  auto* rows = rowsOf(indexPath.section);
  if (rows != nullptr && holds(*rows, indexPath.row)) (*rows)[indexPath.row] = height;
}

void RowHeightCache::invalidate(const IndexPath& indexPath) { store(indexPath, unasked); }

void RowHeightCache::insertRow(const IndexPath& indexPath) {
  auto* rows = rowsOf(indexPath.section);
  // Inserting at index size() appends. With [10, -1, 30], inserting row 1 gives [10, -1, -1, 30].
  if (rows != nullptr && indexPath.row >= 0 && indexPath.row <= static_cast<int>(rows->size())) {
    rows->insert(rows->begin() + indexPath.row, unasked);
  }
}

void RowHeightCache::removeRow(const IndexPath& indexPath) {
  auto* rows = rowsOf(indexPath.section);
  if (rows != nullptr && holds(*rows, indexPath.row)) rows->erase(rows->begin() + indexPath.row);
}

}  // namespace kit
