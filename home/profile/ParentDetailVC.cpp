/*
 * Shows another parent's name, phone, relation and card count as four fixed rows. viewDidLoad
 * builds a non-scrolling table, requests the parent's detail by parent_id_ and subscribes to
 * card-count notifications for that id. Both replies fill parent_ and reload the table. Tapping
 * the card row pushes the card list with that parent's cards and id.
 */
#include "home/profile/ParentDetailVC.h"

#include <array>

#include "core/api/PmrRequest.h"
#include "core/helpers/FuncPublic.h"
#include "home/FormKeyboard.h"
#include "home/cards/CardCountObserver.h"
#include "home/cards/CardListVC.h"
#include "home/profile/HomeNotifications.h"
#include "home/profile/ProfileApi.h"
#include "home/profile/ProfileRows.h"
#include "kit/foundation/Device.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/WeakSelf.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/TableView.h"
#include "kit/ui/TableViewCell.h"

namespace {

constexpr std::array<const char*, 4> kCaptions = {"姓名", "电话", "与孩子的关系", "考勤卡管理"};
// Member pointers for the first three rows, by index; the card row has no field here and shows a
// count instead.
constexpr std::array<std::string ParentProfile::*, 3> kValues = {&ParentProfile::name, &ParentProfile::tel,
                                                                 &ParentProfile::relationship};
constexpr int kCardRow = 3;

}  // namespace

ParentDetailVC::ParentDetailVC() = default;

// Unregisters this screen from the default notification center as it goes.
ParentDetailVC::~ParentDetailVC() { kit::NotificationCenter::defaultCenter().removeObserver(this); }

void ParentDetailVC::viewDidLoad() {
  BaseViewController::viewDidLoad();
  hideKeyboardOnTap(view());
  showGrawView();
  getDetailInfo();
  // The weak capture makes a notification that arrives after the screen is gone do nothing.
  observeCardCounts(this, parent_id_, [weak = kit::weakSelf(this)](const kit::Value& cards) {
    if (const auto screen = weak.lock()) screen->updateCardNumber(cards);
  });
}

void ParentDetailVC::showGrawView() {
  setTitle("家长资料");
  auto self = kit::sharedSelf(this);
  mTableView_ = profile_rows::addFormTable(*view(), self, self);
  mTableView_->setScrollEnabled(false);
}

void ParentDetailVC::getDetailInfo() {
  // The reply holds only a weak pointer, so a closed screen ignores it; a successful reply
  // replaces all of parent_, cards included.
  auto weak = kit::weakSelf(this);
  PmrRequest::postUrl(ProfileApi::parentDetail(parent_id_), kit::sharedSelf(this),
                      [weak](const TrellHTTPResult& result) {
                        auto screen = weak.lock();
                        if (!screen || !PmrRequest::isOK(result, nullptr)) return;  // the rows stay empty
                        screen->parent_ = ProfileApi::parentProfile(result->body);
                        screen->mTableView_->reloadData();
                      });
}

void ParentDetailVC::updateCardNumber(const kit::Value& cards) {
  parent_.card_no = FuncPublic::objToArray(cards);
  mTableView_->reloadData();
}

int ParentDetailVC::numberOfRowsInSection(kit::TableView&, int) { return static_cast<int>(kCaptions.size()); }

double ParentDetailVC::heightForRowAtIndexPath(kit::TableView&, const kit::IndexPath&) {
  return profile_rows::rowHeight();
}

double ParentDetailVC::heightForHeaderInSection(kit::TableView&, int) { return 10; }

std::shared_ptr<kit::View> ParentDetailVC::viewForHeaderInSection(kit::TableView&, int) {
  return profile_rows::sectionHeader();
}

std::shared_ptr<kit::TableViewCell> ParentDetailVC::cellForRowAtIndexPath(kit::TableView&,
                                                                          const kit::IndexPath& indexPath) {
  const auto row = static_cast<std::size_t>(indexPath.row);
  const double h = profile_rows::rowHeight();
  const bool cardRow = indexPath.row == kCardRow;
  // The card row never indexes kValues, whose at(3) would throw; two cards show as "2张".
  const std::string value = cardRow ? std::to_string(parent_.card_no.size()) + "张" : parent_.*kValues.at(row);
  // Only the card row sets the last flag, since it is the one row with a tap action.
  return profile_rows::makeRow({kCaptions.at(row), value, profile_rows::valueEndingBeforeArrow(h), 13, cardRow}, h);
}

void ParentDetailVC::didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (indexPath.row != kCardRow) return;
  auto cards = std::make_shared<CardListVC>();
  cards->setCardList(parent_.card_no);
  // Uses the id from the reply, not parent_id_.
  cards->setParent_id(parent_.id);
  if (auto navigation = navigationController()) navigation->pushViewController(cards, true);
}
