#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "kit/gfx/Color.h"

// What one row of the leave and pick-up lists shows: the day it was asked under a white card
// with a title, a state word, the remark and rows of details, and a photo at the end.
struct RequestCard {
  struct Line {
    std::string text;
    kit::Color color;
  };

  static constexpr kit::Color pendingColor = kit::Color::rgb(232, 101, 101);
  static constexpr kit::Color titleColor = kit::Color::rgb(88, 88, 88);
  static constexpr double headerHeight = 36;
  static constexpr double lineHeight = 40;
  static constexpr int remarkFontSize = 13;

  std::string day;
  std::string title;
  int titleFontSize = 15;
  std::string state;
  kit::Color stateColor = pendingColor;
  std::string remark;
  std::vector<Line> lines;
  std::string photo;  // a path on the image host; empty for none

  // Where the card's parts go at a width, its remark measured.
  struct Layout {
    double width = 0;
    double remarkHeight = 0;  // the remark's text and its margins
    double cardHeight = 0;
    double height = 0;
  };

  Layout layout(double width) const;
  // A fingerprint of what the layout reads: the same one lays out the same.
  std::size_t revision() const;
};
