#pragma once

#include <cstddef>
#include <string>

#include "home/notices/PushMessage.h"
#include "kit/gfx/Geometry.h"

// One system message as a received bubble: its time above, the channel's avatar, the title, the
// text and, for a message that opens a screen, "查看详情". Measured from the message alone.
class PushRow {
 public:
  // Codes above this one open a screen from the list.
  static constexpr int kLastPlainCode = 101;
  // The last row of the list keeps this much room below its bubble.
  static constexpr double kLastRowExtra = 20;

  // Where the bubble's parts go at a width, its texts measured; frames inside the bubble but its own.
  struct Layout {
    double width = 0;
    std::string title;  // empty: the text alone, in the title's colour
    std::string text;   // emoji codes turned into emoji
    kit::Rect titleFrame;
    double titleLineY = 0;
    kit::Rect textFrame;
    bool opensScreen = false;  // a line and "查看详情" below the text
    double detailTop = 0;
    kit::Rect bubble;
    double height = 0;  // without the last row's room
  };

  static Layout layout(const PushMessage& push, double width);
  // What the layout reads of the message.
  static std::size_t revision(const PushMessage& push);

 private:
  PushRow() = delete;
};
