#pragma once

#include <memory>
#include <string>

#include "home/notices/PushMessage.h"

namespace kit {
class View;
}

// One system message as a received bubble: its time above, the channel's avatar, the title, the
// text and, for a message that opens a screen, "查看详情".
class PushRow {
 public:
  // Codes above this one open a screen from the list.
  static constexpr int kLastPlainCode = 101;

  // The row's container at (0, 0, width, its height); the last row is 20 points taller.
  static std::shared_ptr<kit::View> build(const PushMessage& push, double width, const std::string& avatar,
                                          bool isLast);

 private:
  PushRow() = delete;
};
