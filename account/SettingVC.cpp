/*
 * Runs the settings screen as a single-section table whose rows follow the Row enum. Each row's
 * right side is chosen per row. The two switches store the choice in UserModel as "0" for on and
 * "1" for off. The cache row measures the image cache off the main queue and clears it behind a
 * confirmation, and the version row shows the bundle version. A logout button sits under the last
 * row and asks for confirmation before running Logout.
 */
#include "account/SettingVC.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "account/AccountPages.h"
#include "account/AccountRows.h"
#include "account/Logout.h"
#include "account/PasswordForm.h"
#include "account/SettingRowCell.h"
#include "account/UpdatePwdVC.h"
#include "core/context/AppContext.h"
#include "core/helpers/FuncPublic.h"
#include "core/records/UserModel.h"
#include "core/text/ObjectForKey.h"
#include "kit/foundation/Bundle.h"
#include "kit/foundation/Device.h"
#include "kit/foundation/Dispatch.h"
#include "kit/foundation/DispatchQueue.h"
#include "kit/foundation/WeakSelf.h"
#include "kit/gfx/Image.h"
#include "kit/ui/ActionSheet.h"
#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Switch.h"
#include "kit/ui/TableView.h"
#include "kit/ui/TableViewCell.h"
#include "services/ImageLoader.h"
#include "services/Messaging.h"

namespace {

constexpr double kLogoutCap = 10;

// Formats bytes in megabytes with two decimals: 5242880 bytes is 5242880 / 1024 / 1024 = 5.00MB.
std::string megabytes(std::uintmax_t bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2fMB", static_cast<double>(bytes) / 1024 / 1024);
  return text;
}

// Only "1" switches a notification off.
bool isOn(const std::optional<std::string>& state) { return state != "1"; }

}  // namespace

// A null client falls back to the one in the current application context at construction, not at
// use.
SettingVC::SettingVC(std::shared_ptr<services::Messaging> messaging, std::shared_ptr<services::ImageLoader> imageLoader)
    : messaging_(messaging ? std::move(messaging) : AppContext::current().systemMessages),
      imageLoader_(imageLoader ? std::move(imageLoader) : AppContext::current().imageLoader),
      pushUploads_(kit::DispatchQueue::serial("push options")) {}

void SettingVC::viewDidLoad() {
  BaseViewController::viewDidLoad();
  setTitle("设置");
  showGrawView();
  setDatalist();
}

void SettingVC::showGrawView() {
  mTableView_ = AccountRows::makeTable(view(), {0, 0, kit::Device::screenWidth(), kit::Device::screenHeight() - 64},
                                       kit::sharedSelf(this));
  // Scrolling is off, so the logout button added under the rows stays in place.
  mTableView_->setScrollEnabled(false);
  mTableView_->registerCellClass<SettingRowCell>(SettingRowCell::reuseIdentifier);
}

void SettingVC::setDatalist() {
  datalist_ = kit::Value::array({
      {{"icon", "s_icon_xxts"}, {"name", "消息推送设置"}},
      {{"icon", "s_icon_gywm"}, {"name", "关于我们"}},
      {{"icon", "s_icon_qchc"}, {"name", "清除缓存"}},
      {{"icon", "s_icon_tsykg"}, {"name", "提示音开关"}},
      {{"icon", "s_icon_pwd"}, {"name", "修改密码"}},
      {{"icon", "s_icon_dqbb"}, {"name", "当前版本"}},
  });
  const double width = kit::Device::screenWidth();
  // The row height also places the logout button 20 points under the last row: with six rows of 48
  // points its y is 6 * 48 + 20 = 308.
  const double rowh = PasswordForm::rowHeight();
  // A plain custom button, not the factory's: its title keeps the custom type's white on the red image.
  auto logout = std::make_shared<kit::Button>(kit::Rect{20, static_cast<int>(rowCount) * rowh + 20, width - 40, rowh},
                                              kit::ButtonType::custom);
  logout->setTitle("退出登录");
  if (const auto image = kit::Image::named("tx_red_btn"))
    logout->setBackgroundImage(image->stretchable(kLogoutCap, kLogoutCap));
  logout->addTarget(kit::sharedSelf(this), &SettingVC::clickLogout, kit::ControlEvent::touchUpInside);
  mTableView_->addSubview(logout);
  mTableView_->reloadData();
}

int SettingVC::numberOfRowsInSection(kit::TableView&, int) { return static_cast<int>(datalist_.size()); }

double SettingVC::heightForRowAtIndexPath(kit::TableView&, const kit::IndexPath&) { return PasswordForm::rowHeight(); }

std::shared_ptr<kit::TableViewCell> SettingVC::cellForRowAtIndexPath(kit::TableView& tableView,
                                                                     const kit::IndexPath& indexPath) {
  const int row = indexPath.row;
  // Only the rows that didSelectRowAtIndexPath acts on show a highlight when tapped.
  const bool highlights = row == aboutRow || row == cacheRow || row == passwordRow;
  auto cell = std::static_pointer_cast<SettingRowCell>(tableView.dequeueReusableCell(SettingRowCell::reuseIdentifier));
  const kit::Value& item = datalist_.at(static_cast<std::size_t>(row));
  cell->show(FuncPublic::objTostr(objectForKey(item, "icon")), FuncPublic::objTostr(objectForKey(item, "name")),
             highlights);
  showRightSide(*cell, row);
  return cell;
}

void SettingVC::showRightSide(SettingRowCell& cell, int row) {
  // Wraps a member action in a closure that holds the screen weakly, so a cell's stored action
  // does nothing once the screen is gone.
  const auto runs = [weak = kit::weakSelf(this)](void (SettingVC::*action)()) {
    return [weak, action] {
      if (const auto screen = weak.lock()) (screen.get()->*action)();
    };
  };
  switch (row) {
    case pushRow:
      // The switch is kept weakly so switchPushAction can read its new state; a missing stored
      // state counts as on.
      pushwitch_ = cell.showSwitch(isOn(UserModel::getPushState()), runs(&SettingVC::switchPushAction));
      return;
    case voiceRow:
      voicewitch_ = cell.showSwitch(isOn(UserModel::getVoiceState()), runs(&SettingVC::switchVoiceAction));
      return;
    // Returns before showArrow, so the version, like the switches, gets no arrow.
    case versionRow: cell.showValue("V" + kit::Bundle::shortVersion(), 15); return;
    case cacheRow:
      // Shows the last measured text at once, which is empty before the first measuring, then
      // measures again.
      cachelab_ = cell.showValue(cacheText_, 30);
      showCacheSize();
      break;
    default: break;
  }
  // Reached by the about, cache and password rows, the three that open something.
  cell.showArrow();
}

void SettingVC::didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  const auto navigation = navigationController();
  switch (indexPath.row) {
    case aboutRow:
      if (navigation) navigation->pushViewController(AccountPages::viewer("关于我们", "about"), true);
      break;
    case cacheRow: clickClearCache(); break;
    case passwordRow:
      if (navigation) navigation->pushViewController(std::make_shared<UpdatePwdVC>(), true);
      break;
    default: break;
  }
}

void SettingVC::showCacheSize() {
  if (!imageLoader_) return;
  // Measuring waits for the cache's pending writes and walks its folder.
  kit::DispatchQueue::global()->async([loader = imageLoader_, weak = kit::weakSelf(this)] {
    // Runs on a global queue; the label update goes back to the main queue, and happens only if
    // the screen still exists.
    const std::string text = megabytes(loader->diskCacheSize());
    kit::dispatchMain([weak, text] {
      const auto screen = weak.lock();
      if (!screen) return;
      // Stored so a rebuilt cache cell shows this size before its own measuring finishes.
      screen->cacheText_ = text;
      if (const auto label = screen->cachelab()) label->setText(text);
    });
  });
}

void SettingVC::clickClearCache() {
  auto sheet = std::make_shared<kit::ActionSheet>("确认清除缓存吗？", nullptr, "否", "是");
  sheet->setClickedButtonHandler([weak = kit::weakSelf(this)](kit::ActionSheet& shown, int index) {
    const auto screen = weak.lock();
    // Only the destructive "是" button clears the cache; cancelling, or a screen that has gone,
    // does nothing.
    if (!screen || index != shown.destructiveButtonIndex() || !screen->imageLoader_) return;
    screen->imageLoader_->clearDiskCache([weak] {
      // Measures again once clearing has finished, so the row shows the emptied cache.
      if (const auto cleared = weak.lock()) cleared->showCacheSize();
    });
  });
  sheet->showInView(*view());
}

void SettingVC::switchPushAction() {
  const auto control = pushwitch();
  if (!control) return;
  const bool on = control->isOn();
  // Stored inverted, as "0" for on and "1" for off, which isOn reads back.
  UserModel::savePushStateWithString(on ? "0" : "1");
  if (!messaging_) return;
  auto options = messaging_->pushOptions();
  // On means no quiet time; off silences notifications all day.
  options.noDisturbStatus =
      on ? services::PushOptions::NoDisturbStatus::off : services::PushOptions::NoDisturbStatus::allDay;
  // The service's answer changes nothing here: the stored choice stands.
  pushUploads_->async([messaging = messaging_, options] { (void)messaging->updatePushOptions(options); });
}

void SettingVC::switchVoiceAction() {
  // Uses the same encoding as the push switch; this row only stores the choice.
  if (const auto control = voicewitch()) UserModel::saveVoiceSateWithString(control->isOn() ? "0" : "1");
}

void SettingVC::clickLogout() {
  auto sheet = std::make_shared<kit::ActionSheet>("是否退出当前账号？", nullptr, "否", "是");
  sheet->setClickedButtonHandler([weak = kit::weakSelf(this)](kit::ActionSheet& shown, int index) {
    const auto screen = weak.lock();
    // Only "是" logs out; Logout gets the screen so it can show the request's progress.
    if (screen && index == shown.destructiveButtonIndex()) Logout::run(screen);
  });
  sheet->showInView(*view());
}
