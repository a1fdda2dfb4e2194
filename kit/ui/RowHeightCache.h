#pragma once

#include <optional>
#include <vector>

#include "kit/ui/IndexPath.h"

namespace kit {

// The row heights a table's delegate has already given, so each is asked once: kept until its
// row is reloaded, moved along when rows are inserted or deleted before it, and dropped when its
// section or the whole table reloads. Rows not yet asked have no entry.
class RowHeightCache {
 public:
  void clear() { sections_.clear(); }
  // The section's rows become unasked, `rows` of them.
  void resetSection(int section, int rows);

  std::optional<double> height(const IndexPath& indexPath) const;
  void store(const IndexPath& indexPath, double height);
  void invalidate(const IndexPath& indexPath);

  void insertRow(const IndexPath& indexPath);
  void removeRow(const IndexPath& indexPath);

 private:
  std::vector<double>* rowsOf(int section);
  const std::vector<double>* rowsOf(int section) const;

  // Negative for a row not yet asked.
  std::vector<std::vector<double>> sections_;
};

}  // namespace kit
