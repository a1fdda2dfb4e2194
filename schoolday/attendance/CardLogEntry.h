#pragma once

#include <string>

// One swipe of an attendance card.
struct CardLogEntry {
  std::string do_time;  // shown as it came
  std::string card_no;
  std::string pic;  // the photo on the image host
};
