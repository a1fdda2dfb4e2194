#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/gfx/Color.h"

namespace kit {
class View;
}

// The white cards of the day record, laid one under another on its scroll view.
class SignDayCards {
 public:
  using PhotoTap = std::function<void(int tag)>;

  // A sign-in or sign-out at the gate, or a placeholder for a missing one.
  struct GateCard {
    std::string time{};
    std::string status{};
    // The gate photo on the image host; empty shows "no_img". Placeholders have no tap.
    std::string photo{};
    int photoTag = 0;
    PhotoTap tap{};
  };

  struct Row {
    std::string text{};
    kit::Color color = kit::Color::grayColor();
  };

  // A titled box: the pick-up report, the leave, the teacher's remark.
  struct Box {
    std::string title{};
    std::string status{};  // empty: none
    kit::Color statusColor = kit::Color::grayColor();
    std::string remark{};  // the first row, as many lines as it takes
    std::vector<Row> rows{};
    std::string photo{};  // shown under the last row when not empty
    PhotoTap photoTap{};
  };

  // Each adds its card at `y` on `parent` and answers the card's height.
  static double addGateCard(const std::shared_ptr<kit::View>& parent, double y, const GateCard& card);
  static double addBox(const std::shared_ptr<kit::View>& parent, double y, const Box& box);

 private:
  SignDayCards() = delete;
};
