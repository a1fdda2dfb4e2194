#include "account/MoreViewController.h"

#include <optional>
#include <string>
#include <vector>

#include "account/AccountPages.h"
#include "account/AccountRows.h"
#include "account/FeedbackVC.h"
#include "account/PasswordForm.h"
#include "account/SettingVC.h"
#include "core/api/PmrApi.h"
#include "core/api/PmrRequest.h"
#include "core/context/AppContext.h"
#include "core/helpers/FuncPublic.h"
#include "core/records/ShareInfo.h"
#include "core/records/UserData.h"
#include "core/text/ObjectForKey.h"
#include "feeds/grow/GrowAlbumVC.h"
#include "home/profile/KidInfoVC.h"
#include "home/profile/UserInfoVC.h"
#include "kit/foundation/Device.h"
#include "kit/foundation/WeakSelf.h"
#include "kit/gfx/Image.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/PhotoBrowser.h"
#include "kit/ui/TableView.h"
#include "kit/ui/TableViewCell.h"
#include "kit/ui/TapGestureRecognizer.h"
#include "services/ImageLoader.h"

namespace {

enum Section : int { userSection = 0, childSection, helpSection, appSection };

constexpr kit::Color kNicknameColor = kit::Color::rgb(51, 51, 51);
constexpr kit::Color kAccountColor = kit::Color::rgb(153, 153, 153);
constexpr double kSectionGap = 12;

}  // namespace

MoreViewController::MoreViewController() { setTitle("更多"); }

void MoreViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  showGrawView();
  setDatalist();
}

void MoreViewController::viewDidAppear(bool animated) {
  BaseViewController::viewDidAppear(animated);
  showUser();
}

void MoreViewController::showGrawView() {
  mTableView_ = AccountRows::makeTable(
      view(), {0, 0, kit::Device::screenWidth(), kit::Device::screenHeight() - 64 - 50}, kit::sharedSelf(this));
  mTableView_->setBounces(false);
}

void MoreViewController::setDatalist() {
  const auto row = [](const char* icon, const char* name) { return kit::Value{{"icon", icon}, {"name", name}}; };
  datalist_ = kit::Value::array({
      kit::Value::array({row("u_head", "用户信息")}),
      kit::Value::array({row("m_icon_wdhz", "我的孩子"), row("m_icon_bbxc", "宝贝相册")}),
      kit::Value::array({row("m_icon_sybz", "使用帮助"), row("m_icon_tjfx", "推荐分享")}),
      kit::Value::array({row("more_feedback", "意见反馈"), row("m_icon_setting", "系统设置")}),
  });
  mTableView_->reloadData();
}

int MoreViewController::numberOfSectionsInTableView(kit::TableView&) { return static_cast<int>(datalist_.size()); }

int MoreViewController::numberOfRowsInSection(kit::TableView&, int section) {
  return static_cast<int>(FuncPublic::objToArray(datalist_.at(static_cast<std::size_t>(section))).size());
}

double MoreViewController::heightForHeaderInSection(kit::TableView&, int section) {
  return section == userSection ? 0 : kSectionGap;
}

double MoreViewController::heightForRowAtIndexPath(kit::TableView&, const kit::IndexPath& indexPath) {
  return indexPath.section == userSection ? headerRowHeight : PasswordForm::rowHeight();
}

std::shared_ptr<kit::TableViewCell> MoreViewController::cellForRowAtIndexPath(kit::TableView& tableView,
                                                                              const kit::IndexPath& indexPath) {
  auto cell = tableView.dequeueReusableCell(AccountRows::cellIdentifier);
  const auto content = AccountRows::emptyCell(*cell, true);
  if (indexPath.section == userSection) {
    buildUserRow(content);
  } else {
    buildRow(content, indexPath);
  }
  return cell;
}

void MoreViewController::buildUserRow(const std::shared_ptr<kit::View>& content) {
  const double width = kit::Device::screenWidth();
  const UserData user = UserData::getUserData();
  auto avatar =
      FuncPublic::createImagePath(content, user.headerpic, FuncPublic::setUhead(user.sex), {15, 10, 46, 46}, true);
  avatar->setUserInteractionEnabled(true);
  avatar->addGestureRecognizer(
      std::make_shared<kit::TapGestureRecognizer>([weak = kit::weakSelf(this)](kit::GestureRecognizer&) {
        if (const auto screen = weak.lock()) screen->clickUserHead();
      }));
  himg_ = avatar;
  nicklab_ = FuncPublic::createLabel(content, user.nickname, {71, 12, width - 96, 20}, 15, false,
                                     kit::TextAlignment::left, 1, 0, kNicknameColor);
  FuncPublic::createLabel(content, "账号：" + user.account, {71, 33, width - 96, 20}, 13, false,
                          kit::TextAlignment::left, 1, 0, kAccountColor);
  FuncPublic::createImageView(content, "arrow_right", {width - 22, 27, 7, 11});
  FuncPublic::createImageView(content, "list_line", {0, 65.5, width, 0.5});
}

void MoreViewController::buildRow(const std::shared_ptr<kit::View>& content, const kit::IndexPath& indexPath) {
  const double width = kit::Device::screenWidth();
  const double rowh = PasswordForm::rowHeight();
  const bool narrow = PasswordForm::isNarrowScreen();
  const kit::Value rows = FuncPublic::objToArray(datalist_.at(static_cast<std::size_t>(indexPath.section)));
  const kit::Value& item = rows.at(static_cast<std::size_t>(indexPath.row));
  const double icon = narrow ? 20 : 24;
  FuncPublic::createImageView(content, FuncPublic::objTostr(objectForKey(item, "icon")), {15, 12, icon, icon});
  FuncPublic::createLabel(content, objectForKey(item, "name"), {narrow ? 49.0 : 53.0, 0, 200, rowh}, 16, false,
                          kit::TextAlignment::left, 1, 0, AccountRows::titleColor);
  FuncPublic::createImageView(content, "arrow_right", {width - 22, narrow ? 16.0 : 18.0, 7, 11});
  FuncPublic::createImageView(content, "list_line", {0, 0, width, 0.5});
  if (static_cast<std::size_t>(indexPath.row) + 1 == rows.size())
    FuncPublic::createImageView(content, "list_line", {0, rowh - 0.5, width, 0.5});
}

void MoreViewController::didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  switch (indexPath.section) {
    case userSection: push(std::make_shared<UserInfoVC>()); break;
    case childSection:
      if (indexPath.row == 0) push(std::make_shared<KidInfoVC>());
      if (indexPath.row == 1) GrowAlbumVC::push(*this);
      break;
    case helpSection:
      if (indexPath.row == 0) push(AccountPages::viewer("使用帮助", "help"));
      if (indexPath.row == 1) shareApplication();
      break;
    case appSection:
      if (indexPath.row == 0) push(std::make_shared<FeedbackVC>());
      if (indexPath.row == 1) clickSetting();
      break;
    default: break;
  }
}

void MoreViewController::clickSetting() { push(std::make_shared<SettingVC>()); }

void MoreViewController::push(std::shared_ptr<kit::ViewController> screen) {
  if (const auto navigation = navigationController()) navigation->pushViewController(std::move(screen), true);
}

void MoreViewController::showUser() {
  const UserData user = UserData::getUserData();
  if (const auto label = nicklab()) label->setText(user.nickname);
  const auto avatar = himg();
  const auto& loader = AppContext::current().imageLoader;
  if (!avatar || !loader) return;
  loader->setImage(*avatar, FuncPublic::fileUrl(user.headerpic).value_or(""),
                   kit::Image::named(FuncPublic::setUhead(user.sex)));
}

void MoreViewController::clickUserHead() {
  const std::string headerpic = UserData::getUserData().headerpic;
  const auto url = FuncPublic::isEmpty(headerpic) ? std::nullopt : FuncPublic::fileUrl(headerpic);
  if (!url) return;
  presentViewController(
      std::make_shared<kit::PhotoBrowser>(std::vector<kit::BrowserPhoto>{kit::BrowserPhoto::fromUrl(*url)}, 0), true);
}

void MoreViewController::shareApplication() {
  PmrRequest::postUrl(PmrApi::shareInfo(), kit::sharedSelf(this),
                      [weak = kit::weakSelf(this)](const TrellHTTPResult& result) {
                        const auto screen = weak.lock();
                        if (!screen || !PmrRequest::isOK(result, nullptr)) return;
                        const kit::Value& reply = result->body;
                        ShareInfo::share(objectForKey(reply, "data"), screen->view());
                      });
}
