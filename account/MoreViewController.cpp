/*
 * Runs the more screen as its own table's data source and delegate. viewDidLoad builds the table
 * and the grouped rows, one group per section. cellForRowAtIndexPath keeps weak references to the
 * header cell's avatar and nickname, which showUser refreshes from the stored user each time the
 * screen appears. A selection maps section and row to a pushed screen. The avatar opens the
 * picture in a photo browser, and sharing first asks the service for share data.
 */
#include "account/MoreViewController.h"

#include <optional>
#include <string>
#include <vector>

#include "account/AccountPages.h"
#include "account/AccountRows.h"
#include "account/FeedbackVC.h"
#include "account/MoreRowCells.h"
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
#include "services/ImageLoader.h"

namespace {

// Section numbers follow the order of the groups in setDatalist, and the switch in
// didSelectRowAtIndexPath relies on that order.
enum Section : int { userSection = 0, childSection, helpSection, appSection };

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
  mTableView_->registerCellClass<MoreUserCell>(MoreUserCell::reuseIdentifier);
  mTableView_->registerCellClass<MoreItemCell>(MoreItemCell::reuseIdentifier);
}

void MoreViewController::setDatalist() {
  // Each row is a value with icon and name keys, which cellForRowAtIndexPath reads back.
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
  // The user section sits flush at the top; each later group gets a 12-point gap above it.
  return section == userSection ? 0 : kSectionGap;
}

double MoreViewController::heightForRowAtIndexPath(kit::TableView&, const kit::IndexPath& indexPath) {
  return indexPath.section == userSection ? headerRowHeight : PasswordForm::rowHeight();
}

std::shared_ptr<kit::TableViewCell> MoreViewController::cellForRowAtIndexPath(kit::TableView& tableView,
                                                                              const kit::IndexPath& indexPath) {
  if (indexPath.section == userSection) {
    auto cell = std::static_pointer_cast<MoreUserCell>(tableView.dequeueReusableCell(MoreUserCell::reuseIdentifier));
    // The action captures a weak reference, so the cell that stores it does not keep the screen
    // alive.
    cell->show(UserData::getUserData(), [weak = kit::weakSelf(this)] {
      if (const auto screen = weak.lock()) screen->clickUserHead();
    });
    // Kept so showUser can update the header without reloading the table.
    himg_ = cell->avatar();
    nicklab_ = cell->nickname();
    return cell;
  }
  auto cell = std::static_pointer_cast<MoreItemCell>(tableView.dequeueReusableCell(MoreItemCell::reuseIdentifier));
  const kit::Value rows = FuncPublic::objToArray(datalist_.at(static_cast<std::size_t>(indexPath.section)));
  const kit::Value& item = rows.at(static_cast<std::size_t>(indexPath.row));
  // The last argument marks the last row of its group: in the child section, with two rows, row 1
  // gives 1 + 1 == 2 and draws the closing line.
  cell->show(FuncPublic::objTostr(objectForKey(item, "icon")), FuncPublic::objTostr(objectForKey(item, "name")),
             static_cast<std::size_t>(indexPath.row) + 1 == rows.size());
  return cell;
}

void MoreViewController::didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) {
  // Clears the selection with animation before any screen is pushed.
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
  // Outside a navigation controller the screen is dropped and nothing happens.
  if (const auto navigation = navigationController()) navigation->pushViewController(std::move(screen), true);
}

void MoreViewController::showUser() {
  const UserData user = UserData::getUserData();
  // Both weak references are empty until the header cell has been built, and then each part is
  // skipped; a missing loader skips the avatar too.
  if (const auto label = nicklab()) label->setText(user.nickname);
  const auto avatar = himg();
  const auto& loader = AppContext::current().imageLoader;
  if (!avatar || !loader) return;
  // A picture without a file URL passes the empty URL, with the sex-dependent default image as
  // placeholder.
  loader->setImage(*avatar, FuncPublic::fileUrl(user.headerpic).value_or(""),
                   kit::Image::named(FuncPublic::setUhead(user.sex)));
}

void MoreViewController::clickUserHead() {
  const std::string headerpic = UserData::getUserData().headerpic;
  // An empty picture name, or one without a file URL, leaves the tap without effect.
  const auto url = FuncPublic::isEmpty(headerpic) ? std::nullopt : FuncPublic::fileUrl(headerpic);
  if (!url) return;
  presentViewController(
      std::make_shared<kit::PhotoBrowser>(std::vector<kit::BrowserPhoto>{kit::BrowserPhoto::fromUrl(*url)}, 0), true);
}

void MoreViewController::shareApplication() {
  // This screen is the request's owner, which shows the progress; the reply handler holds it only
  // weakly.
  PmrRequest::postUrl(PmrApi::shareInfo(), kit::sharedSelf(this),
                      [weak = kit::weakSelf(this)](const TrellHTTPResult& result) {
                        const auto screen = weak.lock();
                        // Nothing happens when the screen has gone or the reply is not OK.
                        if (!screen || !PmrRequest::isOK(result, nullptr)) return;
                        const kit::Value& reply = result->body;
                        // Only the reply's data member is handed on, shown over this screen's
                        // view.
                        ShareInfo::share(objectForKey(reply, "data"), screen->view());
                      });
}
