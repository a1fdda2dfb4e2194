#pragma once

#include <functional>
#include <memory>

namespace kit {
class View;
}

// The 50-point bar under a schedule: "上一周", "本周" standing out above the bar, "下一周".
class WeekBar {
 public:
  struct Actions {
    std::function<void()> preweek;
    std::function<void()> today;
    std::function<void()> nextweek;
  };
  static constexpr double height = 50;

  // The bar at `top`, as wide as the screen.
  static std::shared_ptr<kit::View> make(double width, double top, Actions actions);

 private:
  WeekBar() = delete;
};
