#pragma once

#include <functional>
#include <memory>

#include "home/records/Reminder.h"

namespace kit {
class View;
}

// One timed reminder: a white card with its date, its state and who handled it, its text, its
// time of day and the delete button.
class TxRow {
 public:
  // Where the row's parts go at a width, the reminder's text measured; the first row stands lower.
  struct Layout {
    double width = 0;
    double cardTop = 0;
    double textHeight = 0;
    double height = 0;
  };

  static Layout layout(const Reminder& reminder, double width, bool firstRow);
  // The row's container at (0, 0, width, its height); the delete button's tag is `row`.
  static std::shared_ptr<kit::View> build(const Reminder& reminder, const Layout& layout, int row,
                                          std::function<void(int row)> onDelete);

 private:
  TxRow() = delete;
};
