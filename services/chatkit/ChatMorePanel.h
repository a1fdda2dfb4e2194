#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/ui/Button.h"
#include "kit/ui/View.h"

namespace services {

// The more panel under the input bar: a grid of items (photo, location, camera and, in a
// one-to-one chat, the two calls), four to a row. Removing an item moves the later ones up.
class ChatMorePanel : public kit::View {
 public:
  struct Item {
    std::string title;
    std::string image;
  };
  static constexpr int columns = 4;
  static constexpr double itemSize = 60;
  static constexpr double titleHeight = 20;

  // The items a chat offers: the two calls only where there is one person to call.
  static std::vector<Item> chatItems(bool offersCalls);

  ChatMorePanel(kit::Rect frame, std::vector<Item> items);

  const std::vector<Item>& items() const { return items_; }
  // Out of range does nothing.
  void removeItemAtIndex(std::size_t index);
  const std::vector<std::shared_ptr<kit::Button>>& itemButtons() const { return buttons_; }

  // The item's index in the list as it is now.
  std::function<void(int index)> onItemChosen;

 private:
  void rebuild();

  std::vector<Item> items_;
  std::vector<std::shared_ptr<kit::Button>> buttons_;
  std::vector<std::shared_ptr<kit::View>> titles_;
};

}  // namespace services
