#pragma once

#include <cstddef>

// The sizes of the action sheet, fixed by the screen's width, the number of items and whether
// a title row shows.
struct QAlertMetrics {
  static constexpr std::size_t maxVisibleRows = 8;
  static constexpr double cancelGap = 10;

  double rowHeight = 0;     // also the cancel button's height
  double titleHeight = 0;   // a row, or nothing without a title
  double footerHeight = 0;  // the gap and the cancel button
  double listHeight = 0;    // up to eight rows, the footer and the title row
  bool scrolls = false;     // more rows than show at once

  static QAlertMetrics make(double screenWidth, std::size_t itemCount, bool hasTitle);
};
