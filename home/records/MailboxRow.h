#pragma once

#include <functional>
#include <memory>

#include "kit/foundation/Value.h"

namespace kit {
class View;
}

// One letter of the principal's mailbox: a white card with the text, the date, the delete button
// and, once answered, the principal's reply.
class MailboxRow {
 public:
  // The row's container at (0, 0, width, its height); the delete button's tag is `row`.
  static std::shared_ptr<kit::View> build(const kit::Value& letter, double width, int row, bool isLast,
                                          std::function<void(int row)> onDelete);

 private:
  MailboxRow() = delete;
};
