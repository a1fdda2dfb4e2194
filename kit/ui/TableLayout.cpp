/*
 * Keeps, per section, its given heights plus a cached origin and the prefix sums of its row
 * heights, so positions come from arithmetic and lookups from binary searches. Every edit
 * re-measures the touched section's rows with measureRows. It then re-places that section and all
 * after it with placeSectionsFrom, since each origin is the previous section's end and the first
 * starts at the table header's height. Getters such as rowY and sectionY index without checks;
 * numberOfRows, contains and the y lookups guard their ranges.
 */
#include "kit/ui/TableLayout.h"

#include <algorithm>

namespace kit {

void TableLayout::setTableHeaderHeight(double height) {
  tableHeaderHeight_ = height;
  placeSectionsFrom(0);
}

// The table footer lies after all sections, so changing its height moves no section and only
// changes contentHeight.
void TableLayout::setTableFooterHeight(double height) { tableFooterHeight_ = height; }

double TableLayout::tableFooterY() const {
  // Without sections the footer starts straight after the table header.
  return sections_.empty() ? tableHeaderHeight_ : sectionMaxY(numberOfSections() - 1);
}

// Example: row heights {44, 0, 30} give offsets {0, 44, 44, 74}; the last entry is the rows' total
// height.
void TableLayout::measureRows(Geometry& geometry) {
  const auto& heights = geometry.content.rowHeights;
  geometry.rowOffsets.resize(heights.size() + 1);
  double y = 0;
  for (std::size_t i = 0; i < heights.size(); ++i) {
    geometry.rowOffsets[i] = y;
    y += heights[i];
  }
  geometry.rowOffsets[heights.size()] = y;
}

void TableLayout::placeSectionsFrom(int section) {
  // Each section starts where the previous one ends; section 0 starts below the table header.
  double y = section == 0 ? tableHeaderHeight_ : sectionMaxY(section - 1);
  for (int s = section; s < numberOfSections(); ++s) {
    sections_[s].origin = y;
    y = sectionMaxY(s);
  }
}

void TableLayout::setSections(std::vector<Section> sections) {
  sections_.clear();
  sections_.reserve(sections.size());
  for (auto& content : sections) {
    // The origin stays 0 until placeSectionsFrom runs after the loop.
    Geometry geometry{std::move(content), 0, {}};
    measureRows(geometry);
    sections_.push_back(std::move(geometry));
  }
  placeSectionsFrom(0);
}

void TableLayout::replaceSection(int section, Section content) {
  sections_[section].content = std::move(content);
  measureRows(sections_[section]);
  placeSectionsFrom(section);
}

void TableLayout::insertSection(int section, Section content) {
  Geometry geometry{std::move(content), 0, {}};
  measureRows(geometry);
  sections_.insert(sections_.begin() + section, std::move(geometry));
  placeSectionsFrom(section);
}

void TableLayout::removeSection(int section) {
  sections_.erase(sections_.begin() + section);
  // Example: of 3 sections, removing section 2 starts at 2, which now equals the count, so nothing
  // moves; removing section 1 re-places the new section 1 onward.
  placeSectionsFrom(std::min(section, numberOfSections()));
}

// The row may equal the current count to append; the section must exist.
void TableLayout::insertRow(const IndexPath& indexPath, double height) {
  auto& heights = sections_[indexPath.section].content.rowHeights;
  heights.insert(heights.begin() + indexPath.row, height);
  measureRows(sections_[indexPath.section]);
  placeSectionsFrom(indexPath.section);
}

void TableLayout::removeRow(const IndexPath& indexPath) {
  auto& heights = sections_[indexPath.section].content.rowHeights;
  heights.erase(heights.begin() + indexPath.row);
  measureRows(sections_[indexPath.section]);
  placeSectionsFrom(indexPath.section);
}

void TableLayout::setRowHeight(const IndexPath& indexPath, double height) {
  sections_[indexPath.section].content.rowHeights[indexPath.row] = height;
  measureRows(sections_[indexPath.section]);
  placeSectionsFrom(indexPath.section);
}

int TableLayout::numberOfRows(int section) const {
  if (section < 0 || section >= numberOfSections()) return 0;
  return static_cast<int>(sections_[section].content.rowHeights.size());
}

bool TableLayout::contains(const IndexPath& indexPath) const {
  return indexPath.row >= 0 && indexPath.row < numberOfRows(indexPath.section);
}

double TableLayout::sectionMaxY(int section) const {
  const Geometry& g = sections_[section];
  return g.origin + g.content.headerHeight + g.rowOffsets.back() + g.content.footerHeight;
}

double TableLayout::footerY(int section) const { return sectionMaxY(section) - footerHeight(section); }

double TableLayout::rowY(const IndexPath& indexPath) const {
  const Geometry& g = sections_[indexPath.section];
  return g.origin + g.content.headerHeight + g.rowOffsets[indexPath.row];
}

double TableLayout::rowHeight(const IndexPath& indexPath) const {
  return sections_[indexPath.section].content.rowHeights[indexPath.row];
}

// upper_bound finds the first section whose end is strictly greater than y, relying on section
// ends rising in order. Example: ends 100 and 250 give 1 for y = 100, and the count for y ≥ 250.
int TableLayout::firstSectionEndingAfter(double y) const {
  auto it = std::upper_bound(sections_.begin(), sections_.end(), y, [this](double value, const Geometry& g) {
    return value < sectionMaxY(static_cast<int>(&g - sections_.data()));
  });
  return static_cast<int>(it - sections_.begin());
}

// Example: offsets {0, 44, 44, 74} and top 44: the search over {44, 44, 74} lands on 74, row 2;
// row 1 has no height and an offset of 44 ≥ 44, so the result is row 1; row 0 has height, so the
// walk stops.
int TableLayout::firstRowShowingFrom(const Geometry& geometry, double top) {
  const auto& offsets = geometry.rowOffsets;
  // The first row ending below top, then back over rows of no height lying at top.
  int row = static_cast<int>(std::upper_bound(offsets.begin() + 1, offsets.end(), top) - (offsets.begin() + 1));
  while (row > 0 && geometry.content.rowHeights[row - 1] == 0 && offsets[row - 1] >= top) --row;
  return row;
}

int TableLayout::sectionAtY(double y) const {
  int section = firstSectionEndingAfter(y);
  // A y before the found section's origin falls in the table header, so no section holds it.
  if (section >= numberOfSections() || y < sections_[section].origin) return -1;
  return section;
}

std::pair<int, int> TableLayout::sectionsBetween(double top, double bottom) const {
  int first = firstSectionEndingAfter(top);
  // Extends last over every section that starts above bottom, giving a half-open range.
  int last = first;
  while (last < numberOfSections() && sections_[last].origin < bottom) ++last;
  return {first, last};
}

std::optional<IndexPath> TableLayout::rowAtY(double y) const {
  int section = sectionAtY(y);
  if (section < 0) return std::nullopt;
  const Geometry& g = sections_[section];
  double relative = y - g.origin - g.content.headerHeight;
  // A y over the section's header or footer has no row.
  if (relative < 0 || relative >= g.rowOffsets.back()) return std::nullopt;
  const auto& offsets = g.rowOffsets;
  // Example: offsets {0, 44, 44, 74} and relative 44 give row 2, so a row of no height is never
  // hit.
  int row = static_cast<int>(std::upper_bound(offsets.begin() + 1, offsets.end(), relative) - (offsets.begin() + 1));
  return IndexPath{section, row};
}

}  // namespace kit
