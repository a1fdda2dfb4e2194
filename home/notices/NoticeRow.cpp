/*
 * Measures a notice row: the title, wrapped at the width minus 80, sets the footer line and the
 * height, and revision is built from the title, the only field measured.
 */
#include "home/notices/NoticeRow.h"

#include "home/notices/NoticeModel.h"
#include "kit/gfx/Font.h"
#include "widgets/RowRevision.h"
#include "widgets/WrappedText.h"

NoticeRow::Layout NoticeRow::layout(const NoticeModel& notice, double width) {
  const double titleHeight = wrappedTextHeight(notice.title(), kit::Font::system(titleFontSize), width - 80);
  const double footerTop = 35 + titleHeight + 10;
  return {width, {60, 35, width - 80, titleHeight}, footerTop, footerTop + 30};
}

std::size_t NoticeRow::revision(const NoticeModel& notice) { return RowRevision().add(notice.title()).value(); }
