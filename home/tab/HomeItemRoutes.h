#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kit {
class ViewController;
}

// What a home grid item counts for its red dot and which screen it opens, found by its title.
struct HomeItemRoute {
  std::string_view title;
  // The system-message codes its red dot counts; opening the item clears the first.
  std::vector<long> codes;
  // Makes the screen from the item's title; empty for an item that opens nothing.
  std::function<std::shared_ptr<kit::ViewController>(const std::string& title)> screen;
  // Shown modally rather than pushed.
  bool presented = false;
};

// The route of a title, or nullptr for a title the grid does not know.
const HomeItemRoute* homeItemRoute(std::string_view title);
