/*
 * Shows the parents or the relatives of the user's child in one table. viewDidLoad starts the
 * request before it builds the table, and the reply fills datalist_ and reloads the table. The
 * flag set by the opener chooses the endpoint and how rows are drawn, sized and opened. A parent
 * row opens the parent details by the member's id, and a relative row opens the user details by
 * chat username.
 */
#include "chat/contacts/FriendsVC.h"

#include <string>
#include <utility>

#include "chat/ChatApi.h"
#include "chat/ChatLinks.h"
#include "chat/contacts/FamilyMemberCell.h"
#include "core/api/PmrRequest.h"
#include "home/profile/ParentDetailVC.h"
#include "kit/foundation/Device.h"
#include "kit/foundation/WeakSelf.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/TableView.h"
#include "kit/ui/TableViewCell.h"

namespace {

constexpr double kRelativeRowHeight = 56;

// The parent details of the parents mode.
std::shared_ptr<kit::ViewController> makeParentDetail(const std::string& parentId) {
  auto detail = std::make_shared<ParentDetailVC>();
  detail->setParent_id(parentId);
  return detail;
}

// Screens 320 points wide or less get 44-point parent rows; wider screens get 48.
double parentRowHeight() { return kit::Device::screenWidth() <= 320 ? 44 : 48; }

}  // namespace

FriendsVC::FriendsVC() = default;

FriendsVC::~FriendsVC() = default;

void FriendsVC::viewDidLoad() {
  BaseViewController::viewDidLoad();
  getFriends();
  // The table holds the controller only weakly as its data source and delegate, so it does not
  // keep its owner alive.
  const auto self = kit::sharedSelf(this);
  mTableView_ = std::make_shared<kit::TableView>(
      kit::Rect{0, 0, kit::Device::screenWidth(), kit::Device::screenHeight() - 64}, kit::TableViewStyle::plain);
  mTableView_->setDataSource(std::weak_ptr<kit::TableViewDataSource>(self));
  mTableView_->setDelegate(std::weak_ptr<kit::TableViewDelegate>(self));
  mTableView_->setSeparatorStyle(kit::TableViewCellSeparatorStyle::none);
  mTableView_->setTableFooterView(std::make_shared<kit::View>());
  mTableView_->registerCellClass<FamilyMemberCell>(FamilyMemberCell::reuseIdentifier);
  view()->addSubview(mTableView_);
}

// A refusal keeps the list as it was and shows its message in the table.
void FriendsVC::getFriends() {
  PmrRequest::postUrl(listsParents() ? ChatApi::userParents() : ChatApi::userFriends(), kit::sharedSelf(this),
                      [weak = kit::weakSelf(this)](const TrellHTTPResult& result) {
                        auto self = weak.lock();
                        // A reply is dropped once the controller is gone or while the table does
                        // not yet exist. isOK is handed the table, and a refused request leaves
                        // the old rows in place.
                        if (!self || !self->mTableView_ || !PmrRequest::isOK(result, self->mTableView_)) return;
                        // The whole list is replaced by the server's, kept in server order.
                        self->datalist_ = ChatApi::family(result->body);
                        self->mTableView_->reloadData();
                      });
}

int FriendsVC::numberOfRowsInSection(kit::TableView&, int) { return static_cast<int>(datalist_.size()); }

std::shared_ptr<kit::TableViewCell> FriendsVC::cellForRowAtIndexPath(kit::TableView& tableView,
                                                                     const kit::IndexPath& indexPath) {
  auto cell =
      std::static_pointer_cast<FamilyMemberCell>(tableView.dequeueReusableCell(FamilyMemberCell::reuseIdentifier));
  // The height passed to show comes from the same method the table asks, so the subview layout
  // matches the row's real size.
  cell->show(datalist_.at(static_cast<std::size_t>(indexPath.row)), listsParents(), tableView.frame().size.width,
             heightForRowAtIndexPath(tableView, indexPath));
  return cell;
}

double FriendsVC::heightForRowAtIndexPath(kit::TableView&, const kit::IndexPath&) {
  return listsParents() ? parentRowHeight() : kRelativeRowHeight;
}

void FriendsVC::didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  const auto& member = datalist_.at(static_cast<std::size_t>(indexPath.row));
  // Relatives open the user details by chat username, and handling stops here.
  if (!listsParents()) return openUserDetail(*this, member.easemob_username);
  if (auto navigation = navigationController()) {
    // A parent's details are pushed only when the controller sits in a navigation stack.
    navigation->pushViewController(makeParentDetail(member.id), true);
  }
}
