/*
 * Measures a request row at a width and fingerprints what that measure reads, so a cache can skip
 * measuring again.
 */
#include "schoolday/requests/RequestCard.h"

#include <cstdint>

#include "kit/gfx/Font.h"
#include "widgets/RowRevision.h"
#include "widgets/WrappedText.h"

RequestCard::Layout RequestCard::layout(double width) const {
  const double remarkHeight = wrappedTextHeight(remark, kit::Font::system(remarkFontSize), width - 50) + 20;
  double cardHeight = headerHeight + remarkHeight + lineHeight * static_cast<double>(lines.size());
  if (!photo.empty()) cardHeight += width / 2 + 10;
  // The row adds 45: the cell puts the card 35 down, under the day label, leaving 10 below.
  return {width, remarkHeight, cardHeight, cardHeight + 45};
}

std::size_t RequestCard::revision() const {
  return RowRevision().add(remark).add(static_cast<std::int64_t>(lines.size())).add(!photo.empty()).value();
}
