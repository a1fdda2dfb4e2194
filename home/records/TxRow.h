#pragma once

#include <functional>
#include <memory>

#include "kit/foundation/Value.h"

namespace kit {
class View;
}

// One timed reminder: a white card with its date, its state and who handled it, its text, its
// time of day and the delete button.
class TxRow {
 public:
  // The row's container at (0, 0, width, its height); the delete button's tag is `row`.
  static std::shared_ptr<kit::View> build(const kit::Value& reminder, double width, int row,
                                          std::function<void(int row)> onDelete);

 private:
  TxRow() = delete;
};
