#include "home/cards/AddCardVC.h"

#include "core/api/PmrRequest.h"
#include "core/helpers/FuncPublic.h"
#include "home/FormKeyboard.h"
#include "home/profile/HomeNotifications.h"
#include "home/profile/ProfileApi.h"
#include "home/profile/ProfileRows.h"
#include "kit/foundation/Device.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/WeakSelf.h"
#include "kit/ui/BarButtonItem.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/TextField.h"
#include "kit/ui/Toast.h"

AddCardVC::AddCardVC() = default;

void AddCardVC::viewDidLoad() {
  BaseViewController::viewDidLoad();
  setTitle("添加考勤卡");
  hideKeyboardOnTap(view());
  addTextInput();
}

void AddCardVC::addTextInput() {
  const double w = kit::Device::screenWidth();
  const double h = profile_rows::rowHeight();
  tfcard_ = std::make_shared<kit::TextField>(kit::Rect{20, 10, w - 40, h});
  tfcard_->setKeyboardType(kit::KeyboardType::phonePad);
  tfcard_->setFont(kit::Font::system(15));
  tfcard_->setPlaceholder("请输入考勤卡号");
  view()->addSubview(tfcard_);
  FuncPublic::createImageView(view(), "line", {0, h + 10, w, 1});
  navigationItem()->setRightBarButtonItem(kit::BarButtonItem::withTitle(
      "完成", kit::BarButtonItemStyle::done, kit::sharedSelf(this), &AddCardVC::clickAddCard));
}

void AddCardVC::clickAddCard() {
  const std::string number = tfcard_->text();
  if (FuncPublic::isEmpty(number)) {
    kit::Toast::show("请输入考勤卡号");
    return;
  }
  if (!FuncPublic::checkPureInt(number)) {
    kit::Toast::show("请输入正确的考勤卡号");
    return;
  }
  view()->endEditing(true);
  auto weak = kit::weakSelf(this);
  PmrRequest::postUrl(
      ProfileApi::addCard(number, parent_id_), kit::sharedSelf(this), [weak, number](const TrellHTTPResult& result) {
        auto screen = weak.lock();
        if (!screen || !PmrRequest::isOK(result, nullptr)) return;  // the screen stays
        kit::Toast::show("添加成功");
        if (auto navigation = screen->navigationController()) navigation->popViewController(true);
        kit::NotificationCenter::defaultCenter().post(CardAddNotification, ProfileApi::addedCard(result->body, number),
                                                      {{CardOwnerKey, screen->parent_id_}});
      });
}
