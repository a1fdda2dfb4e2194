#include "home/cards/CardListVC.h"

#include <cstddef>
#include <vector>

#include "core/api/PmrRequest.h"
#include "core/helpers/FuncPublic.h"
#include "home/cards/AddCardVC.h"
#include "home/profile/HomeNotifications.h"
#include "home/profile/ProfileApi.h"
#include "home/profile/ProfileRows.h"
#include "kit/foundation/Device.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/WeakSelf.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/BarButtonItem.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/TableView.h"
#include "kit/ui/TableViewCell.h"
#include "kit/ui/Toast.h"

namespace {

constexpr kit::Color kBackgroundColor = kit::Color::rgb(243, 243, 243);
constexpr kit::Color kNumberColor = kit::Color::rgb(88, 88, 88);

}  // namespace

CardListVC::CardListVC() = default;

CardListVC::~CardListVC() { kit::NotificationCenter::defaultCenter().removeObserver(this); }

void CardListVC::setCardList(const kit::Value& cards) { datalist_ = ProfileApi::cards(cards); }

kit::Value CardListVC::datalist() const {
  kit::Value cards = kit::Value::array();
  for (const auto& card : datalist_) cards.push_back(card.stored);
  return cards;
}

void CardListVC::viewDidLoad() {
  BaseViewController::viewDidLoad();
  setTitle("考勤卡管理");
  addTableView();
  auto weak = kit::weakSelf(this);
  kit::NotificationCenter::defaultCenter().addObserver(
      this, CardAddNotification, [weak](const kit::Value& card, const kit::Value& userInfo) {
        auto screen = weak.lock();
        // Another list's new card is not this list's.
        if (!screen || FuncPublic::objTostr(userInfo.value(CardOwnerKey, "")) != screen->parent_id_) return;
        screen->addCardData(card);
      });
}

void CardListVC::addTableView() {
  view()->setBackgroundColor(kBackgroundColor);
  mTableView_ =
      std::make_shared<kit::TableView>(kit::Rect{0, 10, kit::Device::screenWidth(), kit::Device::screenHeight() - 64});
  mTableView_->setBackgroundColor(kBackgroundColor);
  mTableView_->setTableFooterView(std::make_shared<kit::View>());
  mTableView_->setSeparatorStyle(kit::TableViewCellSeparatorStyle::none);
  mTableView_->setBounces(false);
  auto self = kit::sharedSelf(this);
  mTableView_->setDataSource(std::weak_ptr<kit::TableViewDataSource>(self));
  mTableView_->setDelegate(std::weak_ptr<kit::TableViewDelegate>(self));
  view()->addSubview(mTableView_);
  navigationItem()->setRightBarButtonItem(
      kit::BarButtonItem::withTitle("添加", kit::BarButtonItemStyle::done, self, &CardListVC::clickAddCard));
}

int CardListVC::numberOfRowsInSection(kit::TableView&, int) { return static_cast<int>(datalist_.size()); }

double CardListVC::heightForRowAtIndexPath(kit::TableView&, const kit::IndexPath&) { return profile_rows::rowHeight(); }

std::shared_ptr<kit::TableViewCell> CardListVC::cellForRowAtIndexPath(kit::TableView&,
                                                                      const kit::IndexPath& indexPath) {
  const double w = kit::Device::screenWidth();
  const double h = profile_rows::rowHeight();
  auto cell = std::make_shared<kit::TableViewCell>();
  cell->setBackgroundColor(kit::Color::whiteColor());
  const auto& content = cell->contentView();
  const auto& card = datalist_.at(static_cast<std::size_t>(indexPath.row));
  FuncPublic::createLabel(content, card.no, {20, 0, w - 40, h}, 17, false, kit::TextAlignment::left, 1, 0,
                          kNumberColor);
  FuncPublic::createImageView(content, "arrow_right", {w - 27, (h - 12) / 2, 7, 12});
  FuncPublic::createImageView(content, "line", {0, h - 1, w, 1});
  return cell;
}

void CardListVC::didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  confirmDelete(indexPath.row);
}

void CardListVC::clickAddCard() {
  if (datalist_.size() >= mostCards) {
    kit::Toast::show("最多只能添加5张考勤卡");
    return;
  }
  auto add = std::make_shared<AddCardVC>();
  add->setParent_id(parent_id_);
  if (auto navigation = navigationController()) navigation->pushViewController(add, true);
}

void CardListVC::confirmDelete(int row) {
  auto alert = std::make_shared<kit::AlertView>("删除确认", "是否删除该考勤卡，删除将不可恢复！", nullptr, "取消",
                                                std::vector<std::string>{"删除"});
  alert->setTag(row);
  auto weak = kit::weakSelf(this);
  alert->setClickedButtonHandler([weak](kit::AlertView& shown, int buttonIndex) {
    if (auto screen = weak.lock(); screen && buttonIndex != shown.cancelButtonIndex()) screen->deleteCard(shown.tag());
  });
  alert->show();
}

void CardListVC::deleteCard(int delIndex) {
  if (delIndex < 0 || static_cast<std::size_t>(delIndex) >= datalist_.size()) return;
  const auto card = datalist_.at(static_cast<std::size_t>(delIndex));
  auto weak = kit::weakSelf(this);
  PmrRequest::postUrl(ProfileApi::delCard(card.id), kit::sharedSelf(this), [weak, card](const TrellHTTPResult& result) {
    auto screen = weak.lock();
    if (!screen || !PmrRequest::isOK(result, nullptr)) return;  // the list stays as it was
    kit::Toast::show("删除成功");
    // Found again by value: the list may have changed while the request ran.
    auto& cards = screen->datalist_;
    for (std::size_t row = 0; row < cards.size(); ++row) {
      if (cards[row].stored != card.stored) continue;
      cards.erase(cards.begin() + static_cast<std::ptrdiff_t>(row));
      screen->mTableView_->deleteRows({kit::IndexPath::forRow(static_cast<int>(row), 0)},
                                      kit::TableViewRowAnimation::fade);
      break;
    }
    screen->announceCount();
  });
}

void CardListVC::addCardData(const kit::Value& card) {
  datalist_.push_back(ProfileApi::card(FuncPublic::objToDic(card)));
  mTableView_->reloadData();
  announceCount();
}

void CardListVC::announceCount() const {
  kit::NotificationCenter::defaultCenter().post(CardNumNotification, datalist(), {{CardOwnerKey, parent_id_}});
}
