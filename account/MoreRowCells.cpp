#include "account/MoreRowCells.h"

#include <utility>

#include "account/AccountRows.h"
#include "account/PasswordForm.h"
#include "core/helpers/FuncPublic.h"
#include "core/records/UserData.h"
#include "kit/foundation/Device.h"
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
    : kit::TableViewCell(style, std::move(reuseIdentifier)) {
  AccountRows::styleCell(*this);
  const auto& content = contentView();
  const double width = kit::Device::screenWidth();
  avatar_ = FuncPublic::createImagePath(content, "", FuncPublic::setUhead(""), {15, 10, 46, 46}, true);
  avatar_->setUserInteractionEnabled(true);
  avatar_->addGestureRecognizer(
      std::make_shared<kit::TapGestureRecognizer>([tapped = avatarTapped_](kit::GestureRecognizer&) {
        if (*tapped) (*tapped)();
      }));
  nickname_ = FuncPublic::createLabel(content, "", {71, 12, width - 96, 20}, 15, false, kit::TextAlignment::left, 1, 0,
                                      kNicknameColor);
  account_ = FuncPublic::createLabel(content, "", {71, 33, width - 96, 20}, 13, false, kit::TextAlignment::left, 1, 0,
                                     kAccountColor);
  FuncPublic::createImageView(content, "arrow_right", {width - 22, 27, 7, 11});
  FuncPublic::createImageView(content, "list_line", {0, 65.5, width, 0.5});
}

void MoreUserCell::show(const UserData& user, std::function<void()> avatarTapped) {
  *avatarTapped_ = std::move(avatarTapped);
  showImagePath(*avatar_, user.headerpic, FuncPublic::setUhead(user.sex));
  nickname_->setText(FuncPublic::objTostr(user.nickname));
  account_->setText("账号：" + user.account);
}

MoreItemCell::MoreItemCell(kit::TableViewCellStyle style, std::string reuseIdentifier)
    : kit::TableViewCell(style, std::move(reuseIdentifier)) {
  AccountRows::styleCell(*this);
  const auto& content = contentView();
  const double width = kit::Device::screenWidth();
  const double rowh = PasswordForm::rowHeight();
  const bool narrow = PasswordForm::isNarrowScreen();
  const double icon = narrow ? 20 : 24;
  icon_ = FuncPublic::createImageView(content, "", {15, 12, icon, icon});
  name_ = FuncPublic::createLabel(content, "", {narrow ? 49.0 : 53.0, 0, 200, rowh}, 16, false,
                                  kit::TextAlignment::left, 1, 0, AccountRows::titleColor);
  FuncPublic::createImageView(content, "arrow_right", {width - 22, narrow ? 16.0 : 18.0, 7, 11});
  FuncPublic::createImageView(content, "list_line", {0, 0, width, 0.5});
  bottomLine_ = FuncPublic::createImageView(content, "list_line", {0, rowh - 0.5, width, 0.5});
}

void MoreItemCell::show(const std::string& icon, const std::string& name, bool lastOfGroup) {
  icon_->setImage(kit::Image::named(icon));
  name_->setText(FuncPublic::objTostr(name));
  bottomLine_->setHidden(!lastOfGroup);
}
