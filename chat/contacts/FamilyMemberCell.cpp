/*
 * Draws one row of a child's family list. The constructor creates the avatar, name, arrow and
 * separator once and adds them to the content view. show then hides or fills the avatar and lays
 * out every subview for the given row size, so it must run each time the row is reused.
 */
#include "chat/contacts/FamilyMemberCell.h"

#include <utility>

#include "chat/contacts/FamilyMember.h"
#include "core/helpers/FuncPublic.h"
#include "kit/gfx/Image.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "widgets/RowCell.h"

FamilyMemberCell::FamilyMemberCell(kit::TableViewCellStyle style, std::string reuseIdentifier)
    : kit::TableViewCell(style, std::move(reuseIdentifier)),
      avatar_(std::make_shared<kit::ImageView>(kit::Rect{15, 10, 36, 36})),
      name_(std::make_shared<kit::Label>(kit::Rect{})),
      arrow_(std::make_shared<kit::ImageView>(kit::Rect{})),
      line_(std::make_shared<kit::ImageView>(kit::Rect{})) {
  const auto& content = contentView();
  content->setBackgroundColor(kit::Color::whiteColor());
  avatar_->setCornerRadius(5);
  avatar_->setClipsToBounds(true);
  name_->setFont(kit::Font::system(15));
  name_->setTextColor(kit::Color::blackColor());
  arrow_->setImage(kit::Image::named("arrow_right"));
  line_->setImage(kit::Image::named("line"));
  for (const auto& view : {std::shared_ptr<kit::View>(avatar_), std::shared_ptr<kit::View>(name_),
                           std::shared_ptr<kit::View>(arrow_), std::shared_ptr<kit::View>(line_)}) {
    content->addSubview(view);
  }
}

void FamilyMemberCell::show(const FamilyMember& member, bool asParent, double width, double height) {
  avatar_->setHidden(asParent);
  if (!asParent) showImagePath(*avatar_, member.headerpic, FuncPublic::setUhead(member.sex));
  name_->setText(asParent ? member.name : member.nickname);
  // A parent row starts its name at x 15, with no avatar. A relative row starts it at 61, past the
  // 36-point avatar placed at x 15.
  name_->setFrame({asParent ? 15.0 : 61.0, 0, 200, height});
  // The 7 by 11 arrow ends 15 points before the right edge and is centred vertically. For a
  // 56-high row its top is at (56 - 11) / 2 = 22.5.
  arrow_->setFrame({width - 22, (height - 11) / 2, 7, 11});
  line_->setFrame({0, height - 1, width, 1});
}
