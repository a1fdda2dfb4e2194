/*
 * Shows the friend requests received by the logged-in user, fetched from the server into datalist_
 * and drawn as one FriendRequestCell per entry. The list is fetched on first load, on pull to
 * refresh and whenever ContactListNotification is posted. Accepting through a cell's button marks
 * that button as added, stores the requester as a friend and posts ContactListNotification, which
 * in turn refetches this list. Tapping a row opens the requester's profile, and the bar button
 * pushes the add menu.
 */
#include "chat/friends/AddUserVC.h"

#include <string>
#include <tuple>
#include <utility>

#include "chat/ChatApi.h"
#include "chat/ChatLinks.h"
#include "chat/ChatNotifications.h"
#include "chat/contacts/FriendModel.h"
#include "chat/friends/AddOtherUserVC.h"
#include "chat/friends/FriendRequestCell.h"
#include "chat/friends/FriendStateButton.h"
#include "chat/search/PhoneSearchHeader.h"
#include "core/api/PmrRequest.h"
#include "home/FormKeyboard.h"
#include "kit/foundation/Device.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/WeakSelf.h"
#include "kit/gfx/Image.h"
#include "kit/ui/BarButtonItem.h"
#include "kit/ui/Button.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/NavigationItem.h"
#include "kit/ui/RefreshHeader.h"
#include "kit/ui/TableView.h"

namespace {

// A request row opens the requester's profile with this flag.
constexpr int kRequesterDetailFlag = 1;

}  // namespace

AddUserVC::AddUserVC() = default;

AddUserVC::~AddUserVC() = default;

void AddUserVC::viewDidLoad() {
  BaseViewController::viewDidLoad();
  setTitle("添加新朋友");
  hideKeyboardOnTap(view());
  // The table must exist before getDatalist, because its answer ends refreshing on the table and
  // reloads it.
  setupTable();
  const auto self = kit::sharedSelf(this);
  navigationItem()->setRightBarButtonItem(kit::BarButtonItem::withImage(
      kit::Image::named("add_user_icon"), kit::BarButtonItemStyle::plain, self, &AddUserVC::openAddMenu));
  // Only this first load passes the screen as owner; refreshes and notifications pass nullptr.
  getDatalist(self);
  kit::NotificationCenter::defaultCenter().addObserver(this, ContactListNotification,
                                                       [this](const kit::Notification&) { getDatalist(nullptr); });
}

void AddUserVC::setupTable() {
  std::tie(mTableView_, headView_) = PhoneSearchHeader::makeTable(kit::sharedSelf(this));
  mTableView_->setTableFooterView(std::make_shared<kit::View>());
  // A pull refetches through the same path, and the weak capture keeps the table's handler from
  // holding the screen.
  kit::RefreshHeader::install(*mTableView_, [weak = kit::weakSelf(this)] {
    if (auto screen = weak.lock()) screen->getDatalist(nullptr);
  });
  view()->addSubview(mTableView_);
}

// A refusal keeps the rows shown and puts its message in the table.
void AddUserVC::getDatalist(RequestOwner owner) {
  PmrRequest::postUrl(ChatApi::reqlist(), std::move(owner),
                      [weak = kit::weakSelf(this)](const TrellHTTPResult& result) {
                        auto self = weak.lock();
                        if (!self || !self->mTableView_) return;
                        // Refreshing stops before the result is checked, so a failed or refused
                        // answer still ends the spinner.
                        if (auto header = kit::RefreshHeader::of(*self->mTableView_)) header->endRefreshing();
                        if (!PmrRequest::isOK(result, self->mTableView_)) return;
                        // The whole list is replaced, so a tag kept from an earlier list may point
                        // past its end or at another request.
                        self->datalist_ = ChatApi::friendRequests(result->body);
                        self->mTableView_->reloadData();
                      });
}

void AddUserVC::clickAddUser(kit::Button& button) {
  const auto index = static_cast<std::size_t>(button.tag());
  // A tag beyond the list, left from a cell drawn before a shorter reload, does nothing.
  if (index >= datalist_.size()) return;
  const ReceivedFriendRequest& request = datalist_[index];
  PmrRequest::postUrl(
      ChatApi::accept(request.easemob_username), kit::sharedSelf(this),
      [weakButton = std::weak_ptr<kit::Button>(std::static_pointer_cast<kit::Button>(button.shared_from_this())),
       requester = request.row](const TrellHTTPResult& result) {
        if (!PmrRequest::isOK(result, nullptr)) return;
        if (auto accepted = weakButton.lock()) FriendStateButton::showSettled(*accepted, FriendStateButton::added);
        FriendModel::saveFriend(requester);
        // This post also reaches this screen's own observer, which refetches the list to show the
        // server's state.
        kit::NotificationCenter::defaultCenter().post(ContactListNotification);
      });
}

void AddUserVC::openAddMenu() {
  if (auto navigation = navigationController())
    navigation->pushViewController(std::make_shared<AddOtherUserVC>(), true);
}

int AddUserVC::numberOfRowsInSection(kit::TableView&, int) { return static_cast<int>(datalist_.size()); }

std::shared_ptr<kit::TableViewCell> AddUserVC::cellForRowAtIndexPath(kit::TableView& tableView,
                                                                     const kit::IndexPath& indexPath) {
  return std::make_shared<FriendRequestCell>(datalist_.at(static_cast<std::size_t>(indexPath.row)),
                                             tableView.frame().size.width, indexPath.row,
                                             kit::bindWeak(kit::sharedSelf(this), &AddUserVC::clickAddUser));
}

double AddUserVC::heightForRowAtIndexPath(kit::TableView&, const kit::IndexPath&) {
  return FriendRequestCell::rowHeight;
}

void AddUserVC::didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  const auto& request = datalist_.at(static_cast<std::size_t>(indexPath.row));
  // The request's easemob_username names the profile to open.
  openUserDetail(*this, request.easemob_username, {.flag = kRequesterDetailFlag});
}

void AddUserVC::scrollViewWillBeginDecelerating(kit::ScrollView&) { headView_->searchBar()->resignFirstResponder(); }

void AddUserVC::searchBarSearchButtonClicked(kit::SearchBar& searchBar) {
  PhoneSearchHeader::openResults(*this, searchBar);
}
