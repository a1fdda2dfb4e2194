#pragma once

#include <functional>
#include <memory>

#include "kit/ui/TableViewCell.h"

namespace kit {
class Button;
}

struct FoundUser;

// One user the phone search found: avatar, name, and "已添加" for a friend or the "添加" button.
class SearchResultCell : public kit::TableViewCell {
 public:
  static constexpr double rowHeight = 56;
  static constexpr const char* addTitle = "添加";
  // The "添加" button's tag is the row number plus this.
  static constexpr int buttonTagBase = 100;

  SearchResultCell(const FoundUser& user, double width, int row, std::function<void(kit::Button&)> add);

  // Null for a friend.
  const std::shared_ptr<kit::Button>& addButton() const { return addButton_; }

 private:
  std::shared_ptr<kit::Button> addButton_;
};
