/*
 * Measures one mailbox card from its letter alone: the letter and, if present, the reply are
 * wrapped at the row width less 60, then stacked with fixed gaps.
 */
#include "home/records/MailboxRow.h"

#include <string>

#include "kit/gfx/Font.h"
#include "widgets/WrappedText.h"

namespace {

double measuredLetterText(const std::string& text, int fontSize, double width) {
  return wrappedTextHeight(text, kit::Font::system(fontSize), width);
}

}  // namespace

MailboxRow::Layout MailboxRow::layout(const Letter& letter, double width, bool isLast) {
  const double textWidth = width - 60;
  const double contentHeight = measuredLetterText(letter.content, letterFontSize, textWidth);
  const double replyHeight = letter.reply ? measuredLetterText(*letter.reply, replyFontSize, textWidth) : 0;
  // Example at width 375: text wraps at 315; content 40 and reply 20 give a card of 40+43+30+20+10
  // = 143, and a row of 163, or 183 when it is the last row.
  const double cardHeight = contentHeight + 43 + (letter.reply ? 30 + replyHeight + 10 : 0);
  return {width, contentHeight, replyHeight, cardHeight, cardHeight + (isLast ? 40 : 20)};
}
