/*
 * Builds the two row cells of the more screen. Each constructor lays out its subviews once and
 * show only fills them, so a reused cell changes just its text, images and visibility. The user
 * cell keeps its tap action in a shared holder that the avatar's recognizer reads when tapped.
 */
#include "account/MoreRowCells.h"

#include <utility>

#include "account/AccountRows.h"
#include "core/helpers/FuncPublic.h"
#include "core/records/UserData.h"
#include "kit/gfx/Image.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/TapGestureRecognizer.h"
#include "widgets/RowCell.h"

namespace {

constexpr kit::Color kNicknameColor = kit::Color::rgb(51, 51, 51);
constexpr kit::Color kAccountColor = kit::Color::rgb(153, 153, 153);

}  // namespace

MoreUserCell::MoreUserCell(kit::TableViewCellStyle style, std::string reuseIdentifier)
    : AccountRowCell(style, std::move(reuseIdentifier)) {
  const auto& content = contentView();
  // Starts with the default head for an empty sex until show loads the user's own picture.
  avatar_ = FuncPublic::createImagePath(content, "", FuncPublic::setUhead(""), {15, 10, 46, 46}, true);
  avatar_->setUserInteractionEnabled(true);
  // The recognizer captures the holder, not the action, so each show can swap the action without
  // adding another recognizer; an empty action makes a tap do nothing.
  avatar_->addGestureRecognizer(
      std::make_shared<kit::TapGestureRecognizer>([tapped = avatarTapped_](kit::GestureRecognizer&) {
        if (*tapped) (*tapped)();
      }));
  nickname_ = FuncPublic::createLabel(content, "", {71, 12, width_ - 96, 20}, 15, false, kit::TextAlignment::left, 1, 0,
                                      kNicknameColor);
  account_ = FuncPublic::createLabel(content, "", {71, 33, width_ - 96, 20}, 13, false, kit::TextAlignment::left, 1, 0,
                                     kAccountColor);
  FuncPublic::createImageView(content, "arrow_right", {width_ - 22, 27, 7, 11});
  FuncPublic::createImageView(content, "list_line", {0, 65.5, width_, 0.5});
}

void MoreUserCell::show(const UserData& user, std::function<void()> avatarTapped) {
  *avatarTapped_ = std::move(avatarTapped);
  showImagePath(*avatar_, user.headerpic, FuncPublic::setUhead(user.sex));
  nickname_->setText(FuncPublic::objTostr(user.nickname));
  account_->setText("账号：" + user.account);
}

MoreItemCell::MoreItemCell(kit::TableViewCellStyle style, std::string reuseIdentifier)
    : AccountRowCell(style, std::move(reuseIdentifier)) {
  const auto& content = contentView();
  const double icon = narrow_ ? 20 : 24;
  icon_ = FuncPublic::createImageView(content, "", {15, 12, icon, icon});
  // The name starts 14 points past the icon: 15 + 20 + 14 = 49 on narrow screens, 15 + 24 + 14 =
  // 53 otherwise.
  name_ = FuncPublic::createLabel(content, "", {narrow_ ? 49.0 : 53.0, 0, 200, listRowHeight_}, 16, false,
                                  kit::TextAlignment::left, 1, 0, AccountRows::titleColor);
  FuncPublic::createImageView(content, "arrow_right", {width_ - 22, narrow_ ? 16.0 : 18.0, 7, 11});
  FuncPublic::createImageView(content, "list_line", {0, 0, width_, 0.5});
  bottomLine_ = FuncPublic::createImageView(content, "list_line", {0, listRowHeight_ - 0.5, width_, 0.5});
}

void MoreItemCell::show(const std::string& icon, const std::string& name, bool lastOfGroup) {
  icon_->setImage(kit::Image::named(icon));
  name_->setText(FuncPublic::objTostr(name));
  // Every row draws its top line, so only the last row of a group adds a line below to close the
  // group.
  bottomLine_->setHidden(!lastOfGroup);
}
