#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "kit/ui/IndexPath.h"

namespace kit {

// Where each part of a table lies down its height: the table header, then per section its
// header, its rows and its footer, then the table footer. Heights are given; positions follow.
class TableLayout {
 public:
  struct Section {
    double headerHeight = 0;
    double footerHeight = 0;
    std::vector<double> rowHeights;
  };

  void setTableHeaderHeight(double height);
  void setTableFooterHeight(double height);
  double tableHeaderHeight() const { return tableHeaderHeight_; }
  double tableFooterY() const;
  double contentHeight() const { return tableFooterY() + tableFooterHeight_; }

  void setSections(std::vector<Section> sections);
  void replaceSection(int section, Section content);
  void insertSection(int section, Section content);
  void removeSection(int section);
  void insertRow(const IndexPath& indexPath, double height);
  void removeRow(const IndexPath& indexPath);
  void setRowHeight(const IndexPath& indexPath, double height);

  int numberOfSections() const { return static_cast<int>(sections_.size()); }
  int numberOfRows(int section) const;
  bool contains(const IndexPath& indexPath) const;

  double sectionY(int section) const { return sections_[section].origin; }
  double sectionMaxY(int section) const;
  double headerHeight(int section) const { return sections_[section].content.headerHeight; }
  double footerY(int section) const;
  double footerHeight(int section) const { return sections_[section].content.footerHeight; }
  double rowY(const IndexPath& indexPath) const;
  double rowHeight(const IndexPath& indexPath) const;

  // The row at a height, or nothing over headers, footers and outside the sections.
  std::optional<IndexPath> rowAtY(double y) const;
  // The section whose extent holds y, or -1.
  int sectionAtY(double y) const;
  // The sections [first, last) whose extents reach between top and bottom.
  std::pair<int, int> sectionsBetween(double top, double bottom) const;
  // Rows that show between top and bottom (a row of no height shows where it lies), in order.
  template <class Visit>
  void forEachRowBetween(double top, double bottom, Visit visit) const {
    for (int s = firstSectionEndingAfter(top); s >= 0 && s < numberOfSections(); ++s) {
      const Geometry& g = sections_[s];
      if (g.origin >= bottom) break;
      double rowsTop = g.origin + g.content.headerHeight;
      int count = static_cast<int>(g.content.rowHeights.size());
      for (int r = firstRowShowingFrom(g, top - rowsTop); r < count; ++r) {
        if (rowsTop + g.rowOffsets[r] >= bottom) break;
        visit(IndexPath{s, r});
      }
    }
  }

 private:
  struct Geometry {
    Section content;
    double origin = 0;
    std::vector<double> rowOffsets;  // from the first row's top; one more than the rows
  };

  static void measureRows(Geometry& geometry);
  void placeSectionsFrom(int section);
  int firstSectionEndingAfter(double y) const;
  static int firstRowShowingFrom(const Geometry& geometry, double top);

  std::vector<Geometry> sections_;
  double tableHeaderHeight_ = 0;
  double tableFooterHeight_ = 0;
};

}  // namespace kit
