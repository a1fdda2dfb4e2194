#pragma once

#include <functional>
#include <memory>

#include "kit/ui/TableViewCell.h"

struct ReceivedFriendRequest;

namespace kit {
class Button;
class Label;
}  // namespace kit

// One received friend request: avatar, name, the requester's words and the state button, which
// offers "接受" while the request waits for the user.
class FriendRequestCell : public kit::TableViewCell {
 public:
  static constexpr double rowHeight = 56;
  static constexpr const char* acceptTitle = "接受";
  static constexpr const char* defaultRemark = "请求添加你为好友";

  // `accept` runs with the state button, tagged with the row number.
  FriendRequestCell(const ReceivedFriendRequest& request, double width, int row,
                    std::function<void(kit::Button&)> accept);

  const std::shared_ptr<kit::Label>& remarkLabel() const { return remarkLabel_; }
  const std::shared_ptr<kit::Button>& stateButton() const { return stateButton_; }

 private:
  std::shared_ptr<kit::Label> remarkLabel_;
  std::shared_ptr<kit::Button> stateButton_;
};
