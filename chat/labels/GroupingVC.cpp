/*
 * The label list screen. `viewDidLoad` builds the table, shows cached labels at once, then asks
 * the server. Pull-to-refresh and UpdateLabelListNotification repeat the request. Every reply goes
 * through `labelListArrived`. A swipe deletes through the server first. Only after an OK reply is
 * the cached label removed, its former members filed under `noLabelId`, and the row animated away.
 * Tapping a row or the add button pushes GroupingAddVC, in edit or create mode.
 */
#include "chat/labels/GroupingVC.h"

#include <utility>

#include "chat/ChatApi.h"
#include "chat/ChatNotifications.h"
#include "chat/contacts/FriendModel.h"
#include "chat/labels/GroupingAddVC.h"
#include "chat/labels/GroupingCell.h"
#include "chat/labels/LabelFiling.h"
#include "core/api/PmrRequest.h"
#include "core/helpers/FuncPublic.h"
#include "core/records/UserData.h"
#include "kit/data/Store.h"
#include "kit/foundation/Device.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/WeakSelf.h"
#include "kit/gfx/Image.h"
#include "kit/ui/BarButtonItem.h"
#include "kit/ui/Label.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/RefreshHeader.h"
#include "kit/ui/TableView.h"
#include "kit/ui/TableViewCell.h"
#include "kit/ui/Toast.h"

GroupingVC::GroupingVC() = default;

void GroupingVC::viewDidLoad() {
  BaseViewController::viewDidLoad();
  setTitle("我的分组");
  // The "icon_add" bar button opens the editor in create mode.
  navigationItem()->setRightBarButtonItem(
      kit::BarButtonItem::withImage(kit::Image::named("icon_add"), kit::BarButtonItemStyle::plain,
                                    kit::sharedSelf(this), &GroupingVC::AddLabelAction));
  createView();
  // Cache first, so rows appear before the network replies.
  showCache();
  downloadLabelListData();
  // Each UpdateLabelListNotification refetches the whole list.
  kit::NotificationCenter::defaultCenter().addObserver(this, UpdateLabelListNotification,
                                                       [this](const kit::Notification&) { downloadLabelListData(); });
}

void GroupingVC::createView() {
  const auto self = kit::sharedSelf(this);
  const double width = kit::Device::screenWidth();
  // The table fills the screen height less 64 points.
  const double height = kit::Device::screenHeight() - 64;
  bgTableView_ = std::make_shared<kit::TableView>(kit::Rect{0, 0, width, height}, kit::TableViewStyle::plain);
  // The table holds the screen only weakly, through both roles.
  bgTableView_->setDataSource(std::weak_ptr<kit::TableViewDataSource>(self));
  bgTableView_->setDelegate(std::weak_ptr<kit::TableViewDelegate>(self));
  bgTableView_->setTableFooterView(std::make_shared<kit::View>());
  bgTableView_->registerCellClass<GroupingCell>(cellIdentifier);
  // The refresh header calls through a weak binding. `labelListArrived` ends the spinning.
  kit::RefreshHeader::install(*bgTableView_, kit::bindWeak(self, &GroupingVC::downloadLabelListData));
  view()->addSubview(bgTableView_);

  // The hint lives inside the table, centred at half its height. It starts hidden until a load
  // proves the list empty.
  messageLabel_ = FuncPublic::createLabel(bgTableView_, emptyHint, {0, height / 2 - 20, width, 20}, 13, false,
                                          kit::TextAlignment::center, 1, 0, kit::Color::grayColor());
  messageLabel_->setBackgroundColor(kit::Color::clearColor());
  messageLabel_->setHidden(true);
}

void GroupingVC::showCache() {
  dataArray_ = GroupingModel::groupingList();
  // The hint shows only when the cache holds no labels for this user.
  messageLabel_->setHidden(!dataArray_.empty());
  bgTableView_->reloadData();
}

void GroupingVC::downloadLabelListData() {
  PmrRequest::postUrl(ChatApi::getLabelList(), kit::sharedSelf(this),
                      [weak = kit::weakSelf(this)](const TrellHTTPResult& result) {
                        if (const auto self = weak.lock()) self->labelListArrived(result);
                      });
}

void GroupingVC::labelListArrived(const TrellHTTPResult& result) {
  // With no result at all, the screen falls back to the cache, which also sets the hint. A reply
  // that is not OK keeps the current rows and leaves the hint hidden.
  if (!result) {
    showCache();
  } else {
    messageLabel_->setHidden(true);
    if (PmrRequest::isOK(result, nullptr)) {
      // An OK reply replaces the rows with the server's list. The hint shows only if that list is
      // empty.
      dataArray_ = ChatApi::labels(result->body);
      messageLabel_->setHidden(!dataArray_.empty());
    }
  }
  bgTableView_->reloadData();
  // This runs for every reply, including the first load started from `viewDidLoad`.
  if (auto header = kit::RefreshHeader::of(*bgTableView_)) header->endRefreshing();
}

void GroupingVC::AddLabelAction() {
  // Create mode: no label id or name is set.
  auto editor = std::make_shared<GroupingAddVC>();
  editor->setIsCreateLabel(true);
  if (auto navigation = navigationController()) navigation->pushViewController(std::move(editor), true);
}

int GroupingVC::numberOfRowsInSection(kit::TableView&, int) { return static_cast<int>(dataArray_.size()); }

std::shared_ptr<kit::TableViewCell> GroupingVC::cellForRowAtIndexPath(kit::TableView& tableView,
                                                                      const kit::IndexPath& indexPath) {
  // The cast relies on GroupingCell being registered for `cellIdentifier` in `createView`.
  auto cell = std::static_pointer_cast<GroupingCell>(tableView.dequeueReusableCell(cellIdentifier));
  // `at` throws if the row is past the end of `dataArray_`.
  cell->show(dataArray_.at(static_cast<std::size_t>(indexPath.row)));
  return cell;
}

// Every row can be swiped to delete.
bool GroupingVC::canEditRowAtIndexPath(kit::TableView&, const kit::IndexPath&) { return true; }

// The members are read from the cache before the request, so the reply files exactly those.
void GroupingVC::commitEditingStyle(kit::TableView&, kit::TableViewCellEditingStyle style,
                                    const kit::IndexPath& indexPath) {
  const auto row = static_cast<std::size_t>(indexPath.row);
  // Other editing styles and a row index beyond the current list are ignored.
  if (style != kit::TableViewCellEditingStyle::remove || row >= dataArray_.size()) return;
  const std::string labelId = dataArray_[row].id();
  PmrRequest::postUrl(
      ChatApi::delLabel(labelId), kit::sharedSelf(this),
      [weak = kit::weakSelf(this), labelId,
       members = FriendModel::findLabelFriendListWithLabelId(labelId)](const TrellHTTPResult& result) {
        // On failure nothing changes: the row, the cache and the members stay as they were.
        if (!result || !PmrRequest::isOK(result, nullptr)) return;
        auto& store = kit::Store::defaultStore();
        // The cache is updated even if the screen has closed, because this part needs no `self`.
        if (auto cached = store.findFirst(GroupingModel::entity(),
                                          {"id == %@ and username == %@", labelId, UserData::getEaseUser()})) {
          store.deleteRow(cached);
        }
        // The former members are moved to "-1", that is, no label.
        fileFriendsUnder(members, noLabelId);
        // Only the visible list depends on the screen still existing.
        if (const auto self = weak.lock()) self->labelDeleted(labelId);
      });
}

// The row is found again by id: the list may have been reloaded while the request ran.
void GroupingVC::labelDeleted(const std::string& labelId) {
  for (std::size_t row = 0; row < dataArray_.size(); ++row) {
    if (dataArray_[row].id() != labelId) continue;
    dataArray_.erase(dataArray_.begin() + static_cast<std::ptrdiff_t>(row));
    // The row is erased from `dataArray_` first, so the table's row count already matches when it
    // animates the deletion.
    bgTableView_->deleteRows({kit::IndexPath::forRow(static_cast<int>(row), 0)}, kit::TableViewRowAnimation::automatic);
    break;
  }
  // Deleting the last label brings back the empty hint.
  messageLabel_->setHidden(!dataArray_.empty());
  kit::Toast::show("操作成功");
}

double GroupingVC::heightForRowAtIndexPath(kit::TableView&, const kit::IndexPath&) { return rowHeight; }

void GroupingVC::didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  const auto row = static_cast<std::size_t>(indexPath.row);
  const auto navigation = navigationController();
  // A stale row or a screen without a navigation stack opens nothing.
  if (row >= dataArray_.size() || !navigation) return;
  auto editor = std::make_shared<GroupingAddVC>();
  // Edit mode: the editor receives the label's id and name.
  editor->setLabelId(dataArray_[row].id());
  editor->setLabelName(dataArray_[row].label_name());
  editor->setIsCreateLabel(false);
  navigation->pushViewController(std::move(editor), true);
}

std::string GroupingVC::titleForDeleteConfirmationButtonForRowAtIndexPath(kit::TableView&, const kit::IndexPath&) {
  return "删除";
}
