#include "chat/groups/AllGroupMemerListVC.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "chat/ChatLinks.h"
#include "core/helpers/FuncPublic.h"
#include "core/records/UserModel.h"
#include "kit/foundation/Device.h"
#include "kit/foundation/WeakSelf.h"
#include "kit/gfx/TextLayout.h"
#include "kit/ui/EndEditingTap.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/TableView.h"
#include "kit/ui/TableViewCell.h"
#include "kit/ui/TextField.h"

namespace {

constexpr kit::Color kOwnerTagColor = kit::Color::rgb(236, 62, 62);
constexpr kit::Color kTeacherColor = kit::Color::rgb(78, 157, 254);
constexpr double kNameWidth = 200;

bool isOwner(const GroupChatUser& member) { return member.categ() == "owner"; }

}  // namespace

void AllGroupMemerListVC::rankMembers(std::vector<GroupChatUser>& members) {
  std::stable_partition(members.begin(), members.end(), isOwner);
}

std::vector<GroupChatUser> AllGroupMemerListVC::membersMatching(const std::string& groupId, const std::string& text) {
  std::vector<GroupChatUser> found;
  for (auto& member : GroupChatUser::getGroupUser(groupId)) {
    const auto user = UserModel::findWithEaseName(member.easemob_username());
    if (!user) continue;
    if (user->nickname().find(text) != std::string::npos || user->account().find(text) != std::string::npos) {
      found.push_back(std::move(member));
    }
  }
  return found;
}

void AllGroupMemerListVC::viewDidLoad() {
  BaseViewController::viewDidLoad();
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
  if (bgTableView_) bgTableView_->reloadData();
}

void AllGroupMemerListVC::createTableView() {
  const double width = kit::Device::screenWidth();
  const auto self = kit::sharedSelf(this);
  bgTableView_ = std::make_shared<kit::TableView>(
      kit::Rect{0, 0, view()->bounds().size.width, kit::Device::screenHeight() - 64}, kit::TableViewStyle::plain);
  bgTableView_->setDataSource(std::weak_ptr<kit::TableViewDataSource>(self));
  bgTableView_->setDelegate(std::weak_ptr<kit::TableViewDelegate>(self));
  bgTableView_->setSeparatorStyle(kit::TableViewCellSeparatorStyle::none);
  bgTableView_->setTableFooterView(std::make_shared<kit::View>());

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
  auto cell = tableView.dequeueReusableCell(cellIdentifier);
  if (!cell) cell = std::make_shared<kit::TableViewCell>(kit::TableViewCellStyle::standard, cellIdentifier);
  cell->setBackgroundColor(kit::Color::clearColor());
  const auto& content = cell->contentView();
  for (const auto& subview : std::vector(content->subviews())) subview->removeFromSuperview();
  auto container = std::make_shared<kit::View>(kit::Rect{0, 0, kit::Device::screenWidth(), rowHeight});
  content->addSubview(container);
  buildRow(container, tableViewDataArray_.at(static_cast<std::size_t>(indexPath.row)));
  return cell;
}

void AllGroupMemerListVC::buildRow(const std::shared_ptr<kit::View>& container, const GroupChatUser& member) {
  const auto user = UserModel::findWithEaseName(member.easemob_username());
  auto avatar =
      FuncPublic::createImagePath(container, user ? user->headerpic() : std::string(),
                                  FuncPublic::setUhead(user ? user->sex() : std::string()), {15, 10, 36, 36}, false);
  avatar->setCornerRadius(4);

  double nameX = 61;
  if (isOwner(member)) {
    auto tag = FuncPublic::createLabel(container, "群主", {61, 15, 45, 26}, 13, false, kit::TextAlignment::center, 1, 0,
                                       kit::Color::whiteColor());
    tag->setBackgroundColor(kOwnerTagColor);
    tag->setCornerRadius(5);
    tag->setClipsToBounds(true);
    nameX = 111;
  }
  const std::string name = user ? user->nickname() : std::string();
  const auto nameLabel = FuncPublic::createLabel(container, name, {nameX, 0, kNameWidth, rowHeight}, 15, false,
                                                 kit::TextAlignment::left, 0, 0, kit::Color::blackColor());
  const double nameWidth = std::ceil(kit::TextLayout(name, nameLabel->font()).measure({kNameWidth, rowHeight}).width);

  std::string mark;
  kit::Color markColor = kit::Color::blackColor();
  if (member.user_type() == "1") {
    mark = "[老师]";
    markColor = kTeacherColor;
  } else if (member.user_type() == "2") {
    mark = "[园长]";
    markColor = kit::Color::redColor();
  }
  FuncPublic::createLabel(container, mark, {nameX + nameWidth + 5, 0, kNameWidth, rowHeight}, 13, false,
                          kit::TextAlignment::left, 0, 0, markColor);
  FuncPublic::createImageView(container, "line", {15, 55, kit::Device::screenWidth() - 30, 1});
}

double AllGroupMemerListVC::heightForRowAtIndexPath(kit::TableView&, const kit::IndexPath&) { return rowHeight; }

void AllGroupMemerListVC::didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row >= tableViewDataArray_.size()) return;
  const auto& member = tableViewDataArray_[row];
  openUserDetail(*this, member.easemob_username(), {.groupNickName = member.remark()});
}

void AllGroupMemerListVC::scrollViewWillBeginDecelerating(kit::ScrollView&) { searchBar_->resignFirstResponder(); }

void AllGroupMemerListVC::searchBar(kit::SearchBar&, const std::string& searchText) {
  if (searchText.empty()) localData();
}

void AllGroupMemerListVC::searchBarSearchButtonClicked(kit::SearchBar& searchBar) {
  searchBar.resignFirstResponder();
  const std::string& text = searchBar.text();
  if (FuncPublic::isEmpty(text)) return localData();
  tableViewDataArray_ = membersMatching(groupId_, text);
  rankingData();
}
