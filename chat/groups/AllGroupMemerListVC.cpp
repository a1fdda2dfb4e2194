/*
 * Shows one chat group's cached members in a table under a search bar. viewDidLoad loads the list
 * through localData and then builds the table. Every change of the list goes through rankingData,
 * which puts the owner first and reloads the table once it exists. Searching happens only on the
 * search button: a nonblank text swaps the list for membersMatching, and clearing the field
 * restores the full list. A tap on a row opens that member's user detail with the member's remark
 * as the group nickname.
 */
#include "chat/groups/AllGroupMemerListVC.h"

#include <algorithm>
#include <cstddef>

#include "chat/ChatLinks.h"
#include "chat/groups/GroupMemberCell.h"
#include "core/helpers/FuncPublic.h"
#include "core/records/UserModel.h"
#include "kit/foundation/Device.h"
#include "kit/foundation/WeakSelf.h"
#include "kit/ui/EndEditingTap.h"
#include "kit/ui/TableView.h"
#include "kit/ui/TableViewCell.h"
#include "kit/ui/TextField.h"

void AllGroupMemerListVC::rankMembers(std::vector<GroupChatUser>& members) {
  // stable_partition keeps the order inside both halves, so [A, B, owner C, D] becomes [C, A, B,
  // D].
  std::stable_partition(members.begin(), members.end(), &GroupMemberCell::isOwner);
}

std::vector<GroupChatUser> AllGroupMemerListVC::membersMatching(const std::string& groupId, const std::string& text) {
  std::vector<GroupChatUser> found;
  for (auto& member : GroupChatUser::getGroupUser(groupId)) {
    // Matching reads the user cache, not the member row, so a member with no cached user is
    // skipped rather than matched on empty fields.
    const auto user = UserModel::findWithEaseName(member.easemob_username());
    if (!user) continue;
    // std::string::find compares bytes, so the match is case-sensitive and a text found anywhere
    // in the nickname or the account counts.
    if (user->nickname().find(text) != std::string::npos || user->account().find(text) != std::string::npos) {
      found.push_back(std::move(member));
    }
  }
  return found;
}

void AllGroupMemerListVC::viewDidLoad() {
  BaseViewController::viewDidLoad();
  // The list is loaded before the table exists, so rankingData skips the reload here and the table
  // reads the list when it first asks for rows.
  localData();
  kit::EndEditingTap::install(view());
  createTableView();
}

void AllGroupMemerListVC::localData() {
  tableViewDataArray_ = GroupChatUser::getGroupUser(groupId_);
  rankingData();
}

void AllGroupMemerListVC::rankingData() {
  rankMembers(tableViewDataArray_);
  // The null check lets localData run from viewDidLoad before createTableView.
  if (bgTableView_) bgTableView_->reloadData();
}

void AllGroupMemerListVC::createTableView() {
  const double width = kit::Device::screenWidth();
  const auto self = kit::sharedSelf(this);
  bgTableView_ = std::make_shared<kit::TableView>(
      kit::Rect{0, 0, view()->bounds().size.width, kit::Device::screenHeight() - 64}, kit::TableViewStyle::plain);
  // The data source and delegate are weak pointers, so the table does not keep the screen alive.
  bgTableView_->setDataSource(std::weak_ptr<kit::TableViewDataSource>(self));
  bgTableView_->setDelegate(std::weak_ptr<kit::TableViewDelegate>(self));
  bgTableView_->setSeparatorStyle(kit::TableViewCellSeparatorStyle::none);
  bgTableView_->setTableFooterView(std::make_shared<kit::View>());
  bgTableView_->registerCellClass<GroupMemberCell>(cellIdentifier);

  auto header = std::make_shared<kit::View>(kit::Rect{0, 0, width, kit::SearchBar::barHeight});
  searchBar_ = std::make_shared<kit::SearchBar>(kit::Rect{0, 0, width, kit::SearchBar::barHeight});
  searchBar_->setPlaceholder(searchPlaceholder);
  searchBar_->textField()->setFont(kit::Font::system(13));
  searchBar_->setDelegate(std::weak_ptr<kit::SearchBarDelegate>(self));
  header->addSubview(searchBar_);
  FuncPublic::createImageView(header, "line", {0, 43, width, 1});
  bgTableView_->setTableHeaderView(header);
  view()->addSubview(bgTableView_);
}

int AllGroupMemerListVC::numberOfRowsInSection(kit::TableView&, int) {
  return static_cast<int>(tableViewDataArray_.size());
}

std::shared_ptr<kit::TableViewCell> AllGroupMemerListVC::cellForRowAtIndexPath(kit::TableView& tableView,
                                                                               const kit::IndexPath& indexPath) {
  auto cell = std::static_pointer_cast<GroupMemberCell>(tableView.dequeueReusableCell(cellIdentifier));
  // at() throws past the end. The row count comes from the same vector, which is why every change
  // to it is followed by a reload in rankingData.
  cell->show(tableViewDataArray_.at(static_cast<std::size_t>(indexPath.row)));
  return cell;
}

double AllGroupMemerListVC::heightForRowAtIndexPath(kit::TableView&, const kit::IndexPath&) { return rowHeight; }

void AllGroupMemerListVC::didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  const auto row = static_cast<std::size_t>(indexPath.row);
  // The list can be replaced by a search between the layout and the tap, so a stale row index is
  // ignored.
  if (row >= tableViewDataArray_.size()) return;
  const auto& member = tableViewDataArray_[row];
  openUserDetail(*this, member.easemob_username(), {.groupNickName = member.remark()});
}

// A fling of the list closes the keyboard.
void AllGroupMemerListVC::scrollViewWillBeginDecelerating(kit::ScrollView&) { searchBar_->resignFirstResponder(); }

void AllGroupMemerListVC::searchBar(kit::SearchBar&, const std::string& searchText) {
  // Typing does not filter. Only an emptied field acts here, putting back every member at once.
  if (searchText.empty()) localData();
}

void AllGroupMemerListVC::searchBarSearchButtonClicked(kit::SearchBar& searchBar) {
  searchBar.resignFirstResponder();
  const std::string& text = searchBar.text();
  // A text that FuncPublic::isEmpty rejects restores the full list instead of searching.
  if (FuncPublic::isEmpty(text)) return localData();
  tableViewDataArray_ = membersMatching(groupId_, text);
  rankingData();
}
