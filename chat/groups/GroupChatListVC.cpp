/*
 * Lists the groups the user has joined in a one-section table whose rows come from datalist_.
 * viewDidLoad builds the table, requests the joined groups from the server and fills the list from
 * the cache. It then observes GroupChatListNotification, which rereads the cache, while a server
 * reply replaces the list. Tapping a row opens that group's chat.
 */
#include "chat/groups/GroupChatListVC.h"

#include "chat/ChatApi.h"
#include "chat/ChatNotifications.h"
#include "chat/conversations/PmrChatDetailVC.h"
#include "chat/groups/GroupChatCell.h"
#include "core/api/PmrRequest.h"
#include "kit/foundation/Device.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/WeakSelf.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/RefreshHeader.h"
#include "kit/ui/TableView.h"
#include "kit/ui/TableViewCell.h"

GroupChatListVC::GroupChatListVC() { setTitle("群聊"); }

void GroupChatListVC::viewDidLoad() {
  BaseViewController::viewDidLoad();
  addTableView();
  getGroupList();
  refLocalData();
  kit::NotificationCenter::defaultCenter().addObserver(this, GroupChatListNotification,
                                                       [this](const kit::Notification&) { refLocalData(); });
}

void GroupChatListVC::addTableView() {
  const auto self = kit::sharedSelf(this);
  mTableView_ = std::make_shared<kit::TableView>(
      kit::Rect{0, 0, kit::Device::screenWidth(), kit::Device::screenHeight() - 64}, kit::TableViewStyle::plain);
  mTableView_->setDataSource(std::weak_ptr<kit::TableViewDataSource>(self));
  mTableView_->setDelegate(std::weak_ptr<kit::TableViewDelegate>(self));
  mTableView_->setTableFooterView(std::make_shared<kit::View>());
  // Registered under cellIdentifier so that cellForRowAtIndexPath can dequeue it and cast the
  // result to GroupChatCell.
  mTableView_->registerCellClass<GroupChatCell>(cellIdentifier);
  // Pull to refresh calls getGroupList through a weak binding to the screen.
  kit::RefreshHeader::install(*mTableView_, kit::bindWeak(self, &GroupChatListVC::getGroupList));
  view()->addSubview(mTableView_);
}

void GroupChatListVC::refLocalData() {
  datalist_ = GroupChat::groupList();
  // Checked because refLocalData is public and can run before addTableView has made the table.
  if (mTableView_) mTableView_->reloadData();
}

void GroupChatListVC::getGroupList() {
  const std::weak_ptr<GroupChatListVC> weak = kit::sharedSelf(this);
  // The screen owns the request, but the reply reaches it only through a weak pointer, so a
  // released screen ignores it.
  PmrRequest::postUrl(ChatApi::getJoinedChatgroups(), kit::sharedSelf(this), [weak](const TrellHTTPResult& result) {
    if (const auto self = weak.lock()) self->groupListArrived(result);
  });
}

void GroupChatListVC::groupListArrived(const TrellHTTPResult& result) {
  if (auto header = kit::RefreshHeader::of(*mTableView_)) header->endRefreshing();
  // A failed request leaves the current list as it is.
  if (!PmrRequest::isOK(result, mTableView_)) return;
  datalist_ = GroupChat::groups(result->body);
  mTableView_->reloadData();
}

int GroupChatListVC::numberOfRowsInSection(kit::TableView&, int) { return static_cast<int>(datalist_.size()); }

std::shared_ptr<kit::TableViewCell> GroupChatListVC::cellForRowAtIndexPath(kit::TableView& tableView,
                                                                           const kit::IndexPath& indexPath) {
  auto cell = std::static_pointer_cast<GroupChatCell>(tableView.dequeueReusableCell(cellIdentifier));
  // at() relies on the row count being datalist_.size(), which is what numberOfRowsInSection
  // returns.
  cell->show(datalist_.at(static_cast<std::size_t>(indexPath.row)));
  return cell;
}

double GroupChatListVC::heightForRowAtIndexPath(kit::TableView&, const kit::IndexPath&) { return rowHeight; }

void GroupChatListVC::didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  const auto row = static_cast<std::size_t>(indexPath.row);
  const auto navigation = navigationController();
  // A row past the list, or a screen outside a navigation controller, opens nothing.
  if (row >= datalist_.size() || !navigation) return;
  auto chat = std::make_shared<PmrChatDetailVC>(datalist_[row].group_id(), services::ChatType::group);
  chat->setTitle(datalist_[row].group_name());
  navigation->pushViewController(std::move(chat), true);
}
