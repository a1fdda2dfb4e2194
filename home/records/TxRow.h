#pragma once

#include "home/records/Reminder.h"

// One timed reminder: a white card with its date, its state and who handled it, its text, its
// time of day and the delete button. Measured from the reminder alone.
class TxRow {
 public:
  static constexpr int reminderFontSize = 14;

  // Where the row's parts go at a width, the reminder's text measured; the first row stands lower.
  struct Layout {
    double width = 0;
    double cardTop = 0;
    double textHeight = 0;
    double height = 0;
  };

  static Layout layout(const Reminder& reminder, double width, bool firstRow);

 private:
  TxRow() = delete;
};
