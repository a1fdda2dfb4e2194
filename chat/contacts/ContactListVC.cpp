#include "chat/contacts/ContactListVC.h"
#include <utility>

#include "chat/ChatApi.h"
#include "chat/ChatLinks.h"
#include "chat/ChatNotifications.h"
#include "chat/contacts/ContactCell.h"
#include "chat/contacts/ContactListHeader.h"
#include "chat/contacts/ContactSectionHeader.h"
#include "chat/friends/AddUserVC.h"
#include "chat/friends/FriendRequest.h"
#include "chat/groups/GroupChatListVC.h"
#include "chat/labels/GroupingVC.h"
#include "core/api/PmrRequest.h"
#include "core/helpers/FuncPublic.h"
#include "core/helpers/PmrNotifications.h"
#include "home/FormKeyboard.h"
#include "kit/foundation/Device.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/WeakSelf.h"
#include "kit/ui/Label.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/RefreshHeader.h"
#include "kit/ui/TableView.h"

namespace {

// The address book lists friends: their profiles open as a friend's.
constexpr int kFriendDetailFlag = 1;

}  // namespace

ContactListVC::ContactListVC() = default;

ContactListVC::~ContactListVC() = default;

// The cached friends are loaded before the table exists, so its footer starts with their number.
void ContactListVC::viewDidLoad() {
  BaseViewController::viewDidLoad();
  getFriendList();
  hideKeyboardOnTap(view());
  setupSubview();
  auto& center = kit::NotificationCenter::defaultCenter();
  center.addObserver(this, ContactListNotification, [this](const kit::Notification&) { refLocalContact(); });
  center.addObserver(this, ContactNumNotification, [this](const kit::Notification&) { updateContactnum(); });
}

void ContactListVC::setupSubview() {
  setTitle("通讯录");
  const auto self = kit::sharedSelf(this);
  const double width = kit::Device::screenWidth();
  mTableView_ = std::make_shared<kit::TableView>(kit::Rect{0, 0, width, kit::Device::screenHeight() - 64},
                                                 kit::TableViewStyle::plain);
  mTableView_->setDataSource(std::weak_ptr<kit::TableViewDataSource>(self));
  mTableView_->setDelegate(std::weak_ptr<kit::TableViewDelegate>(self));
  mTableView_->setSeparatorStyle(kit::TableViewCellSeparatorStyle::none);
  mTableView_->setSectionIndexBackgroundColor(kit::Color::clearColor());
  mTableView_->setSectionIndexColor(kit::Color::grayColor());
  mTableView_->registerCellClass<ContactCell>(ContactCell::reuseIdentifier);
  kit::RefreshHeader::install(*mTableView_, kit::bindWeak(self, &ContactListVC::getFriendList));

  header_ = std::make_shared<ContactListHeader>(
      width, ContactListHeader::Actions{kit::bindWeak(self, &ContactListVC::clickAddUser),
                                        kit::bindWeak(self, &ContactListVC::clickUserGroup),
                                        kit::bindWeak(self, &ContactListVC::clickGrouping)});
  header_->searchBar()->setDelegate(std::weak_ptr<kit::SearchBarDelegate>(self));
  FuncPublic::setLabel(header_->numlab(), FriendRequest::numberRequest());
  mTableView_->setTableHeaderView(header_);

  countLabel_ = std::make_shared<kit::Label>(kit::Rect{0, 0, width, width <= 320 ? 44.0 : 48.0});
  countLabel_->setTextAlignment(kit::TextAlignment::center);
  countLabel_->setTextColor(kit::Color::grayColor());
  countLabel_->setFont(kit::Font::system(16));
  countLabel_->setText(ContactCounts::initialText(alldata_.size()));
  mTableView_->setTableFooterView(countLabel_);
  view()->addSubview(mTableView_);
}

const std::shared_ptr<kit::Label>& ContactListVC::numlab() const { return header_->numlab(); }

const std::shared_ptr<kit::SearchBar>& ContactListVC::searchBar() const { return header_->searchBar(); }

// No progress HUD: the cached friends show while the server answers.
void ContactListVC::getFriendList() {
  refLocalContact();
  PmrRequest::postUrl(ChatApi::friendList(), nullptr, [weak = kit::weakSelf(this)](const TrellHTTPResult& result) {
    auto self = weak.lock();
    if (!self || !self->mTableView_) return;
    if (PmrRequest::isOK(result, self->mTableView_)) {
      self->showServerList(ChatApi::friendList(result->body));
    } else {
      self->clearShownList();
    }
  });
}

void ContactListVC::showServerList(std::vector<FriendModel> friends) {
  alldata_ = std::move(friends);
  showDataList(alldata_);
}

// The store keeps its friends for the next opening; the footer keeps its last text.
void ContactListVC::clearShownList() {
  if (!sections_.empty()) {
    sections_ = {};
    alldata_.clear();
  }
  mTableView_->reloadData();
  if (auto header = kit::RefreshHeader::of(*mTableView_)) header->endRefreshing();
}

void ContactListVC::refLocalContact() {
  alldata_ = FriendModel::findFriendList();
  showDataList(alldata_);
}

void ContactListVC::updateContactnum() {
  if (header_) FuncPublic::setLabel(header_->numlab(), FriendRequest::numberRequest());
}

void ContactListVC::showDataList(const std::vector<FriendModel>& list) {
  if (mTableView_) {
    if (auto header = kit::RefreshHeader::of(*mTableView_)) header->endRefreshing();
  }
  if (countLabel_) countLabel_->setText(ContactCounts::of(alldata_).text());
  sections_ = ContactSections::of(list);
  if (mTableView_) mTableView_->reloadData();
}

void ContactListVC::clickAddUser() {
  view()->endEditing(true);
  push(std::make_shared<AddUserVC>());
  FriendRequest::clearRequest();
  header_->numlab()->setHidden(true);
  kit::NotificationCenter::defaultCenter().post(ContactNumNotification);
}

void ContactListVC::clickUserGroup() {
  view()->endEditing(true);
  push(std::make_shared<GroupChatListVC>());
}

void ContactListVC::clickGrouping() {
  view()->endEditing(true);
  push(std::make_shared<GroupingVC>());
}

void ContactListVC::push(std::shared_ptr<kit::ViewController> screen) {
  if (auto navigation = navigationController()) navigation->pushViewController(std::move(screen), true);
}

int ContactListVC::numberOfSectionsInTableView(kit::TableView&) {
  return static_cast<int>(sections_.indexArray.size());
}

int ContactListVC::numberOfRowsInSection(kit::TableView&, int section) {
  return static_cast<int>(sections_.datalist.at(static_cast<std::size_t>(section)).size());
}

std::shared_ptr<kit::TableViewCell> ContactListVC::cellForRowAtIndexPath(kit::TableView& tableView,
                                                                         const kit::IndexPath& indexPath) {
  auto cell =
      std::dynamic_pointer_cast<ContactCell>(tableView.dequeueReusableCell(ContactCell::reuseIdentifier, indexPath));
  cell->show(sections_.friendAt(static_cast<std::size_t>(indexPath.section), static_cast<std::size_t>(indexPath.row)));
  return cell;
}

std::vector<std::string> ContactListVC::sectionIndexTitlesForTableView(kit::TableView&) { return sections_.indexArray; }

double ContactListVC::heightForRowAtIndexPath(kit::TableView&, const kit::IndexPath&) { return ContactCell::rowHeight; }

double ContactListVC::heightForHeaderInSection(kit::TableView&, int) { return ContactSectionHeader::height; }

std::shared_ptr<kit::View> ContactListVC::viewForHeaderInSection(kit::TableView& tableView, int section) {
  return ContactSectionHeader::make(tableView.frame().size.width,
                                    sections_.indexArray.at(static_cast<std::size_t>(section)));
}

void ContactListVC::didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  const auto& person =
      sections_.friendAt(static_cast<std::size_t>(indexPath.section), static_cast<std::size_t>(indexPath.row));
  openUserDetail(*this, person.easemob_username(), {.flag = kFriendDetailFlag});
}

void ContactListVC::scrollViewWillBeginDragging(kit::ScrollView&) { view()->endEditing(true); }

// Typing does not filter; emptying the field shows every friend again.
void ContactListVC::searchBar(kit::SearchBar&, const std::string& searchText) {
  if (searchText.empty()) showDataList(alldata_);
}

void ContactListVC::searchBarSearchButtonClicked(kit::SearchBar& searchBar) {
  view()->endEditing(true);
  const std::string text = searchBar.text();
  showDataList(FuncPublic::isEmpty(text) ? alldata_ : friendsMatching(alldata_, text));
}
