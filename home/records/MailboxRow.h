#pragma once

#include <functional>
#include <memory>

#include "home/records/Letter.h"

namespace kit {
class View;
}

// One letter of the principal's mailbox: a white card with the text, the date, the delete button
// and, once answered, the principal's reply.
class MailboxRow {
 public:
  // Where the row's parts go at a width, the letter and the reply measured.
  struct Layout {
    double width = 0;
    double contentHeight = 0;
    double replyHeight = 0;
    double cardHeight = 0;
    double height = 0;
  };

  static Layout layout(const Letter& letter, double width, bool isLast);
  // The row's container at (0, 0, width, its height); the delete button's tag is `row`.
  static std::shared_ptr<kit::View> build(const Letter& letter, const Layout& layout, int row,
                                          std::function<void(int row)> onDelete);

 private:
  MailboxRow() = delete;
};
