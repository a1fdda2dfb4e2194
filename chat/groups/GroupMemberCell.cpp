/*
 * Builds and fills a table cell for one chat-group member. The constructor lays out the avatar,
 * the owner tag, the name label and the mark label once, and show() fills them for each member.
 * The avatar, sex and nickname come from the cached user found by the member's messaging name, not
 * from the group row. The owner tag sits where a name would start, so an owner's name moves right,
 * and the mark label is placed just after the measured width of the name.
 */
#include "chat/groups/GroupMemberCell.h"

#include <cmath>
#include <utility>

#include "chat/groups/GroupChatUser.h"
#include "core/helpers/FuncPublic.h"
#include "core/records/UserModel.h"
#include "kit/foundation/Device.h"
#include "kit/gfx/TextLayout.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "widgets/RowCell.h"

namespace {

constexpr kit::Color kOwnerTagColor = kit::Color::rgb(236, 62, 62);
constexpr kit::Color kTeacherColor = kit::Color::rgb(78, 157, 254);
// Names start at 61, past the 15-point margin, the 36-point avatar and a gap. For the owner they
// start at 111: the 45-wide tag at 61 plus a 5-point gap.
constexpr double kMemberNameX = 61;
constexpr double kOwnerMemberNameX = 111;
constexpr double kMemberNameWidth = 200;

struct StaffMark {
  const char* text;
  kit::Color color;
};

// Maps user_type to the text and colour of the mark after the name: "1" is a teacher and "2" a
// principal. Any other type, such as a parent's "0", gets an empty black mark.
StaffMark markOf(const GroupChatUser& member) {
  if (member.user_type() == "1") return {"[老师]", kTeacherColor};
  if (member.user_type() == "2") return {"[园长]", kit::Color::redColor()};
  return {"", kit::Color::blackColor()};
}

}  // namespace

bool GroupMemberCell::isOwner(const GroupChatUser& member) { return member.categ() == "owner"; }

GroupMemberCell::GroupMemberCell(kit::TableViewCellStyle style, std::string reuseIdentifier)
    : kit::TableViewCell(style, std::move(reuseIdentifier)) {
  setBackgroundColor(kit::Color::clearColor());
  const auto& content = contentView();
  // Starts with the default head for an empty sex; show() replaces it for each member.
  avatar_ = FuncPublic::createImagePath(content, "", FuncPublic::setUhead(""), {15, 10, 36, 36}, false);
  avatar_->setCornerRadius(4);
  ownerTag_ = FuncPublic::createLabel(content, "群主", {kMemberNameX, 15, 45, 26}, 13, false,
                                      kit::TextAlignment::center, 1, 0, kit::Color::whiteColor());
  ownerTag_->setBackgroundColor(kOwnerTagColor);
  ownerTag_->setCornerRadius(5);
  ownerTag_->setClipsToBounds(true);
  name_ = FuncPublic::createLabel(content, "", {kMemberNameX, 0, kMemberNameWidth, rowHeight}, 15, false,
                                  kit::TextAlignment::left, 0, 0, kit::Color::blackColor());
  mark_ = FuncPublic::createLabel(content, "", {kMemberNameX, 0, kMemberNameWidth, rowHeight}, 13, false,
                                  kit::TextAlignment::left, 0, 0, kit::Color::blackColor());
  // The separator is drawn at y 55, one point above the bottom of the 56-point row, inset 15 on
  // each side.
  FuncPublic::createImageView(content, "line", {15, 55, kit::Device::screenWidth() - 30, 1});
}

void GroupMemberCell::show(const GroupChatUser& member) {
  // A member with no cached user shows the default head and an empty name.
  const auto user = UserModel::findWithEaseName(member.easemob_username());
  showImagePath(*avatar_, user ? user->headerpic() : std::string(),
                FuncPublic::setUhead(user ? user->sex() : std::string()));

  const bool owner = isOwner(member);
  ownerTag_->setHidden(!owner);
  // The frame is set on every call because cells are reused: a cell that showed the owner must
  // move a non-owner's name back to 61.
  const double nameX = owner ? kOwnerMemberNameX : kMemberNameX;
  const std::string name = user ? user->nickname() : std::string();
  name_->setText(FuncPublic::objTostr(name));
  name_->setFrame({nameX, 0, kMemberNameWidth, rowHeight});
  // Rounded up so the mark never overlaps the last glyph. The name is measured within the 200 by
  // 56 box. For example, a name 47.3 wide puts the mark at 61 + 48 + 5 = 114.
  const double nameWidth = std::ceil(kit::TextLayout(name, name_->font()).measure({kMemberNameWidth, rowHeight}).width);

  const StaffMark mark = markOf(member);
  mark_->setText(mark.text);
  mark_->setTextColor(mark.color);
  mark_->setFrame({nameX + nameWidth + 5, 0, kMemberNameWidth, rowHeight});
}
