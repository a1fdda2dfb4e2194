#pragma once

#include "home/records/Letter.h"

// One letter of the principal's mailbox: a white card with the text, the date, the delete button
// and, once answered, the principal's reply. Measured from the letter alone.
class MailboxRow {
 public:
  static constexpr int letterFontSize = 15;
  static constexpr int replyFontSize = 13;

  // Where the row's parts go at a width, the letter and the reply measured.
  struct Layout {
    double width = 0;
    double contentHeight = 0;
    double replyHeight = 0;
    double cardHeight = 0;
    double height = 0;
  };

  static Layout layout(const Letter& letter, double width, bool isLast);

 private:
  MailboxRow() = delete;
};
