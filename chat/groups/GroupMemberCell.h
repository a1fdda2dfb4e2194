#pragma once

#include <memory>
#include <string>

#include "kit/ui/TableViewCell.h"

namespace kit {
class ImageView;
class Label;
}  // namespace kit

class GroupChatUser;

// One member of a chat group: the cached user's avatar and nickname, "群主" before the owner's
// name and the staff mark after a teacher's or the principal's.
class GroupMemberCell : public kit::TableViewCell {
 public:
  static constexpr double rowHeight = 56;

  static bool isOwner(const GroupChatUser& member);

  GroupMemberCell(kit::TableViewCellStyle style, std::string reuseIdentifier);

  void show(const GroupChatUser& member);

 private:
  std::shared_ptr<kit::ImageView> avatar_;
  std::shared_ptr<kit::Label> ownerTag_;
  std::shared_ptr<kit::Label> name_;
  std::shared_ptr<kit::Label> mark_;
};
