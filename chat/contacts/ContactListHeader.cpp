#include "chat/contacts/ContactListHeader.h"

#include <utility>

#include "kit/gfx/Image.h"
#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/SearchBar.h"
#include "kit/ui/TextField.h"
#include "widgets/AppColors.h"

namespace {

constexpr double kRowHeight = 56;

}  // namespace

ContactListHeader::ContactListHeader(double width, Actions actions) : kit::View(kit::Rect{0, 0, width, height}) {
  setBackgroundColor(kit::Color::whiteColor());
  searchBar_ = std::make_shared<kit::SearchBar>(kit::Rect{0, 0, width, kit::SearchBar::barHeight});
  searchBar_->setPlaceholder("搜索联系人");
  searchBar_->textField()->setFont(kit::Font::system(13));
  addSubview(searchBar_);

  addUserButton_ = addRow(44, "添加新朋友", "msg_newuser", std::move(actions.addUser));
  userGroupButton_ = addRow(100, "群聊", "msg_groupchat_d", std::move(actions.userGroup));
  groupingButton_ = addRow(156, "我的分组", "msg_grouping", std::move(actions.grouping));
  addHairline(15, 44 + kRowHeight - 1, width - 30);
  addHairline(15, 100 + kRowHeight - 1, width - 30);
  addHairline(0, height - 1, width);

  numlab_ = std::make_shared<kit::Label>(kit::Rect{44, 8, 16, 16});
  numlab_->setTextColor(kit::Color::whiteColor());
  numlab_->setTextAlignment(kit::TextAlignment::center);
  numlab_->setBackgroundColor(app_colors::badgeColor);
  numlab_->setClipsToBounds(true);
  numlab_->setHidden(true);
  addUserButton_->addSubview(numlab_);
}

std::shared_ptr<kit::Button> ContactListHeader::addRow(double y, const char* title, const char* icon,
                                                       std::function<void()> action) {
  auto button = std::make_shared<kit::Button>(kit::Rect{0, y, frame().size.width, kRowHeight}, kit::ButtonType::custom);
  button->setBackgroundImage(kit::Image::named("line"), kit::ControlState::highlighted);
  button->addTarget([action = std::move(action)](kit::Control&) { action(); }, kit::ControlEvent::touchUpInside);
  auto iconView = std::make_shared<kit::ImageView>(kit::Rect{15, 10, 36, 36});
  iconView->setImage(kit::Image::named(icon));
  button->addSubview(iconView);
  auto titleLabel = std::make_shared<kit::Label>(kit::Rect{61, 18, 200, 20});
  titleLabel->setText(title);
  titleLabel->setFont(kit::Font::system(15));
  titleLabel->setTextColor(kit::Color::blackColor());
  button->addSubview(titleLabel);
  addSubview(button);
  return button;
}

void ContactListHeader::addHairline(double x, double y, double width) {
  auto line = std::make_shared<kit::ImageView>(kit::Rect{x, y, width, 1});
  line->setImage(kit::Image::named("line"));
  addSubview(line);
}
