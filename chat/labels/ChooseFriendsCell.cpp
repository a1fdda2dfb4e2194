/*
 * Lays out and fills one row of the friend picker. The constructor creates the check box, avatar,
 * name label and mark label and adds them to the content view. It keeps only weak references, so
 * the content view owns the views and each accessor locks its reference for one use. show() sets
 * the check image from the model's choice, the avatar and nickname from its friend, and a type
 * mark placed right after the measured name.
 */
#include "chat/labels/ChooseFriendsCell.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "chat/AvatarImage.h"
#include "chat/contacts/FriendTypeMark.h"
#include "chat/labels/ChooseFriendsModel.h"
#include "core/helpers/FuncPublic.h"
#include "kit/gfx/Image.h"
#include "kit/gfx/TextLayout.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"

namespace {

constexpr kit::Color kTextColor = kit::Color::rgb(88, 88, 88);
constexpr double kNameX = 87;
constexpr double kTextWidth = 180;
constexpr double kMarkGap = 5;

// Both text labels share colour, width, row height and left alignment and differ only in font
// size. The mark label starts at the name's x until show() moves it.
std::shared_ptr<kit::Label> makeLabel(double x, double fontSize) {
  auto label = std::make_shared<kit::Label>(kit::Rect{x, 0, kTextWidth, ChooseFriendsCell::rowHeight});
  label->setTextColor(kTextColor);
  label->setFont(kit::Font::system(fontSize));
  label->setTextAlignment(kit::TextAlignment::left);
  return label;
}

}  // namespace

ChooseFriendsCell::ChooseFriendsCell(kit::TableViewCellStyle style, std::string reuseIdentifier)
    : kit::TableViewCell(style, std::move(reuseIdentifier)) {
  auto checkBox = std::make_shared<kit::ImageView>(kit::Rect{15, 20, 16, 16});
  auto iconView = std::make_shared<kit::ImageView>(kit::Rect{40, 10, 36, 36});
  iconView->setContentMode(kit::ContentMode::scaleAspectFill);
  iconView->setCornerRadius(5);
  iconView->setClipsToBounds(true);
  auto nameLabel = makeLabel(kNameX, 15);
  // Zero lines lets a long nickname wrap within the fixed 180-point width instead of being cut
  // off.
  nameLabel->setNumberOfLines(0);
  auto remarkLabel = makeLabel(kNameX, 13);
  checkBox_ = checkBox;
  iconView_ = iconView;
  nameLabel_ = nameLabel;
  remarkLabel_ = remarkLabel;
  // Once the constructor returns, the local shared pointers are gone and the content view's
  // subviews are the only owners of these four views.
  for (const auto& view : {std::shared_ptr<kit::View>(checkBox), std::shared_ptr<kit::View>(iconView),
                           std::shared_ptr<kit::View>(nameLabel), std::shared_ptr<kit::View>(remarkLabel)}) {
    contentView()->addSubview(view);
  }
}

void ChooseFriendsCell::show(const ChooseFriendsModel& model) {
  const auto person = model.person();
  checkBox()->setImage(kit::Image::named(model.isChosen() ? checkedImage : uncheckedImage));
  showAvatar(*iconView(), person.headerpic(), FuncPublic::setUhead(person.sex()));
  const auto name = nameLabel();
  name->setText(person.nickname());
  const auto mark = FriendTypeMark::of(person.type());
  const auto remark = remarkLabel();
  // The text is cleared before the early return, so a reused cell never keeps the previous
  // friend's mark.
  remark->setText(mark ? mark->text : "");
  // Without a mark, the label's colour and frame stay as the last friend left them; the empty text
  // shows nothing either way.
  if (!mark) return;
  remark->setTextColor(mark->color);
  // Capped at 180, so even a wrapped long name puts the mark no further than 87 + 180 + 5 = 272. A
  // name 60.2 wide places it at 87 + 61 + 5 = 153.
  const double nameWidth = std::min(
      kTextWidth, std::ceil(kit::TextLayout(person.nickname(), name->font()).measure({kTextWidth, rowHeight}).width));
  auto frame = remark->frame();
  frame.origin.x = kNameX + nameWidth + kMarkGap;
  remark->setFrame(frame);
}
