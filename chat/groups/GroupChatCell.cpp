/*
 * Lays out one group row with a rounded 36-point picture and a name label that fills the rest of
 * the 66-point row. show fills both from a GroupChat, using the same "msg_groupchat" placeholder
 * as the constructor.
 */
#include "chat/groups/GroupChatCell.h"

#include <utility>

#include "chat/groups/GroupChat.h"
#include "core/helpers/FuncPublic.h"
#include "kit/foundation/Device.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "widgets/RowCell.h"

namespace {

constexpr kit::Color kGroupNameColor = kit::Color::rgb(88, 88, 88);
constexpr const char* kGroupPlaceholder = "msg_groupchat";

}  // namespace

GroupChatCell::GroupChatCell(kit::TableViewCellStyle style, std::string reuseIdentifier)
    : kit::TableViewCell(style, std::move(reuseIdentifier)) {
  setBackgroundColor(kit::Color::clearColor());
  const auto& content = contentView();
  content->setBackgroundColor(kit::Color::clearColor());
  avatar_ = FuncPublic::createImagePath(content, "", kGroupPlaceholder, {15, 10, 36, 36}, false);
  avatar_->setCornerRadius(4);
  // The label starts at x 71 and is screenWidth - 81 wide, so it ends 10 points short of the right
  // edge.
  name_ = FuncPublic::createLabel(content, "", {71, 0, kit::Device::screenWidth() - 81, rowHeight}, 15, false,
                                  kit::TextAlignment::left, 0, 0, kGroupNameColor);
}

void GroupChatCell::show(const GroupChat& group) {
  showImagePath(*avatar_, group.headerpic(), kGroupPlaceholder);
  name_->setText(FuncPublic::objTostr(group.group_name()));
}
