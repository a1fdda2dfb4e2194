#pragma once

#include <memory>
#include <string>

#include "kit/ui/TableViewCell.h"

namespace kit {
class ImageView;
class Label;
}  // namespace kit

class GroupChat;

// One group of "群聊": its picture and its name.
class GroupChatCell : public kit::TableViewCell {
 public:
  static constexpr double rowHeight = 66;

  GroupChatCell(kit::TableViewCellStyle style, std::string reuseIdentifier);

  void show(const GroupChat& group);

 private:
  std::shared_ptr<kit::ImageView> avatar_;
  std::shared_ptr<kit::Label> name_;
};
