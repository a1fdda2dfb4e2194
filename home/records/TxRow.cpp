/*
 * Measures a reminder row: its text wraps at width less 50, the card is text+68 high, and 18
 * (first row) or 8 goes above it, 10 below.
 */
#include "home/records/TxRow.h"

#include "kit/gfx/Font.h"
#include "widgets/WrappedText.h"

TxRow::Layout TxRow::layout(const Reminder& reminder, double width, bool firstRow) {
  const double cardTop = firstRow ? 18 : 8;
  const double textHeight = wrappedTextHeight(reminder.content, kit::Font::system(reminderFontSize), width - 50);
  return {width, cardTop, textHeight, textHeight + 43 + 25 + cardTop + 10};
}
