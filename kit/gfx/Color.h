#pragma once

#include <cstdint>

namespace kit {

// A colour as the screens specify it: red, green and blue from 0 to 255, alpha from 0 to 1.
struct Color {
  double red = 0;
  double green = 0;
  double blue = 0;
  double alpha = 0;

  static constexpr Color rgb(double r, double g, double b, double a = 1) { return {r, g, b, a}; }
  // Grey level from 0 (black) to 1 (white), as the platform's white-with-alpha colours.
  static constexpr Color white(double level, double a = 1) { return {level * 255, level * 255, level * 255, a}; }
  static constexpr Color clearColor() { return {0, 0, 0, 0}; }
  static constexpr Color blackColor() { return {0, 0, 0, 1}; }
  static constexpr Color whiteColor() { return {255, 255, 255, 1}; }
  static constexpr Color grayColor() { return {128, 128, 128, 1}; }
  static constexpr Color lightGrayColor() { return {170, 170, 170, 1}; }
  static constexpr Color darkGrayColor() { return {85, 85, 85, 1}; }
  static constexpr Color redColor() { return {255, 0, 0, 1}; }

  constexpr Color withAlpha(double a) const { return {red, green, blue, a}; }
  constexpr bool isClear() const { return alpha <= 0; }

  friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace kit
