/*
 * Derives the action sheet's heights from screen width, item count and title.
 */
#include "widgets/QAlertMetrics.h"

#include <algorithm>

QAlertMetrics QAlertMetrics::make(double screenWidth, std::size_t itemCount, bool hasTitle) {
  QAlertMetrics metrics;
  metrics.rowHeight = screenWidth > 320 ? 48 : 44;
  metrics.titleHeight = hasTitle ? metrics.rowHeight : 0;
  metrics.footerHeight = metrics.rowHeight + cancelGap;
  // At width 375 with ten items and a title: 8 × 48 + 58 + 48 = 490, and the list scrolls.
  metrics.listHeight =
      double(std::min(itemCount, maxVisibleRows)) * metrics.rowHeight + metrics.footerHeight + metrics.titleHeight;
  metrics.scrolls = itemCount > maxVisibleRows;
  return metrics;
}
