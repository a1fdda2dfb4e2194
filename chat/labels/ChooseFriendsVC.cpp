/*
 * Runs the friend picker. viewDidLoad builds the header strip and the table, then reads the cached
 * friends once. It drops those in labelMember_ when isGroupLabel_ is set and groups the rest under
 * pinyin letters into dataArray_, with one title per section in indexArray_. Tapping a row, "全选"
 * and dropping an avatar from the strip all change selectState in dataArray_ and reload; setChosen
 * keeps the strip in step by adding or removing the avatar under the model's imageId. The right
 * button hands the chosen names to action_ in section and row order.
 */
#include "chat/labels/ChooseFriendsVC.h"

#include <algorithm>
#include <string>
#include <utility>

#include "chat/contacts/ContactSectionHeader.h"
#include "chat/labels/ChooseFriendsCell.h"
#include "chat/labels/NavTextButton.h"
#include "core/helpers/FuncPublic.h"
#include "kit/foundation/Device.h"
#include "kit/foundation/WeakSelf.h"
#include "kit/ui/BarButtonItem.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/TableView.h"
#include "widgets/BroadcastHeaderView.h"
#include "widgets/ChineseString.h"
#include "widgets/QAlertView.h"

namespace {

constexpr const char* kNextTitle = "下一步";
constexpr const char* kConfirmTitle = "确定";

void showHint(const char* message) { QAlertView::showAlertViewWithTitle("提示", message, "确认", {}, nullptr); }

std::string avatarUrl(const FriendModel& person) { return FuncPublic::fileUrl(person.headerpic()).value_or(""); }

}  // namespace

ChooseFriendsVC::ChooseFriendsVC(Action action) : action_(std::move(action)) {}

void ChooseFriendsVC::viewDidLoad() {
  BaseViewController::viewDidLoad();
  // A title the opener set before loading wins; only an empty title falls back to the default.
  if (title().empty()) setTitle(defaultTitle);
  addViews();
  getFriendList();
}

void ChooseFriendsVC::addViews() {
  // The strip's callbacks hold only weak pointers, so the header view this screen owns never keeps
  // the screen alive. A callback that arrives after the screen is gone does nothing.
  const auto self = kit::sharedSelf(this);
  rightButton_ = makeNavTextButton(kNextTitle);
  rightButton_->addTarget(self, &ChooseFriendsVC::rightButtonTapped, kit::ControlEvent::touchUpInside);
  navigationItem()->setRightBarButtonItem(kit::BarButtonItem::withCustomView(rightButton_));

  const double width = kit::Device::screenWidth();
  headerView_ = BroadcastHeaderView::initWithFrame({0, 0, width, headerHeight});
  // Only the select-all slot and the avatar-removed slot are filled; the other three are passed
  // empty.
  headerView_->setLayoutBlock(
      nullptr, nullptr,
      [weak = std::weak_ptr(self)](bool all) {
        if (auto picker = weak.lock()) picker->selectAll(all);
      },
      nullptr,
      [weak = std::weak_ptr(self)](const std::string& imageId) {
        if (auto picker = weak.lock()) picker->avatarDeleted(imageId);
      });
  view()->addSubview(headerView_);

  tableView_ = std::make_shared<kit::TableView>(
      kit::Rect{0, headerHeight, width, kit::Device::screenHeight() - 64 - headerHeight}, kit::TableViewStyle::plain);
  tableView_->setDataSource(std::weak_ptr<kit::TableViewDataSource>(self));
  tableView_->setDelegate(std::weak_ptr<kit::TableViewDelegate>(self));
  tableView_->setSeparatorColor(kit::Color::rgb(230, 230, 230));
  tableView_->setSectionIndexBackgroundColor(kit::Color::clearColor());
  tableView_->setSectionIndexColor(kit::Color::grayColor());
  tableView_->setTableFooterView(std::make_shared<kit::View>());
  tableView_->registerCellClass<ChooseFriendsCell>(ChooseFriendsCell::reuseIdentifier);
  view()->addSubview(tableView_);
}

// The offer is made once: later changes of the store do not reach an open picker.
void ChooseFriendsVC::getFriendList() {
  auto friends = FriendModel::findFriendList();
  if (isGroupLabel_) {
    // Matched by messaging name only, so a label member is hidden even when its other fields
    // differ from the cached friend.
    std::erase_if(friends, [&](const FriendModel& person) {
      return std::any_of(labelMember_.begin(), labelMember_.end(), [&](const FriendModel& member) {
        return member.easemob_username() == person.easemob_username();
      });
    });
  }
  showDataList(friends);
}

void ChooseFriendsVC::showDataList(const std::vector<FriendModel>& list) {
  dataArray_.clear();
  indexArray_.clear();
  if (!list.empty()) {
    // Both arrays come from the same list, so section i of dataArray_ lines up with title i. An
    // empty list leaves both empty, which means no sections.
    indexArray_ = ChineseString<FriendModel>::IndexArray(list);
    // Numbers run across all sections, so each imageId is unique in the strip. With sections of 2
    // and 3 friends, the ids are 0–1 and then 2–4.
    int runningNumber = 0;
    for (auto& section : ChineseString<FriendModel>::LetterSortArray(list)) {
      auto& models = dataArray_.emplace_back();
      for (auto& entry : section) {
        models.push_back({ChooseFriendsModel::notChosen, std::move(entry), std::to_string(runningNumber++)});
      }
    }
  }
  // Runs even for an empty list, so the table shows no rows and the button keeps its first title.
  reload();
}

void ChooseFriendsVC::setChosen(ChooseFriendsModel& model, bool chosen) {
  // Returning on an unchanged state stops the strip from gaining a second avatar for a friend, or
  // losing one it never had.
  if (model.isChosen() == chosen) return;
  model.selectState = chosen ? ChooseFriendsModel::chosen : ChooseFriendsModel::notChosen;
  if (chosen) {
    // A friend without a picture URL still gets a strip entry, with an empty URL.
    headerView_->addImage(avatarUrl(model.person()), model.imageId);
  } else {
    headerView_->removeObjectWithId(model.imageId);
  }
}

void ChooseFriendsVC::selectAll(bool isAllSelected) {
  // With no friends offered, "全选" shows the no-friends hint and changes nothing.
  if (dataArray_.empty()) {
    showHint(noFriendsMessage);
    return;
  }
  for (auto& section : dataArray_) {
    for (auto& model : section) setChosen(model, isAllSelected);
  }
  reload();
}

// The strip has already dropped the avatar, so only the state is cleared here, without setChosen,
// which would ask the strip to remove it again.
void ChooseFriendsVC::avatarDeleted(const std::string& imageId) {
  for (auto& section : dataArray_) {
    for (auto& model : section) {
      if (model.imageId == imageId) model.selectState = ChooseFriendsModel::notChosen;
    }
  }
  reload();
}

bool ChooseFriendsVC::hasChoice() const {
  for (const auto& section : dataArray_) {
    for (const auto& model : section) {
      if (model.isChosen()) return true;
    }
  }
  return false;
}

void ChooseFriendsVC::rightButtonTapped() {
  if (hasChoice()) {
    sendMsg();
  } else {
    showNoFriends();
  }
}

void ChooseFriendsVC::sendMsg() {
  std::vector<std::string> names;
  for (const auto& section : dataArray_) {
    for (const auto& model : section) {
      if (model.isChosen()) names.push_back(model.person().easemob_username());
    }
  }
  // names is non-empty whenever hasChoice passed. The opener gets the picker itself, so it can
  // disable the button or close the screen.
  if (!names.empty() && action_) action_(*this, names);
}

void ChooseFriendsVC::showNoFriends() { showHint(noneChosenMessage); }

void ChooseFriendsVC::reload() {
  // The title becomes "确定" once any friend is offered and is never set back.
  if (!dataArray_.empty() && rightButton_) rightButton_->setTitle(kConfirmTitle);
  if (tableView_) tableView_->reloadData();
}

// The section count comes from indexArray_, so it relies on dataArray_ having the same number of
// sections.
int ChooseFriendsVC::numberOfSectionsInTableView(kit::TableView&) { return static_cast<int>(indexArray_.size()); }

int ChooseFriendsVC::numberOfRowsInSection(kit::TableView&, int section) {
  // at() throws for a section outside dataArray_; only its alignment with indexArray_ prevents
  // that.
  return static_cast<int>(dataArray_.at(static_cast<std::size_t>(section)).size());
}

std::shared_ptr<kit::TableViewCell> ChooseFriendsVC::cellForRowAtIndexPath(kit::TableView& tableView,
                                                                           const kit::IndexPath& indexPath) {
  // The cast relies on every cell under this identifier being a ChooseFriendsCell, as registered
  // in addViews.
  auto cell = std::dynamic_pointer_cast<ChooseFriendsCell>(
      tableView.dequeueReusableCell(ChooseFriendsCell::reuseIdentifier, indexPath));
  cell->show(dataArray_.at(static_cast<std::size_t>(indexPath.section)).at(static_cast<std::size_t>(indexPath.row)));
  return cell;
}

std::vector<std::string> ChooseFriendsVC::sectionIndexTitlesForTableView(kit::TableView&) { return indexArray_; }

double ChooseFriendsVC::heightForRowAtIndexPath(kit::TableView&, const kit::IndexPath&) {
  return ChooseFriendsCell::rowHeight;
}

double ChooseFriendsVC::heightForHeaderInSection(kit::TableView&, int) { return ContactSectionHeader::height; }

std::shared_ptr<kit::View> ChooseFriendsVC::viewForHeaderInSection(kit::TableView& tableView, int section) {
  return ContactSectionHeader::make(tableView.frame().size.width, indexArray_.at(static_cast<std::size_t>(section)));
}

void ChooseFriendsVC::didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  auto& model = dataArray_.at(static_cast<std::size_t>(indexPath.section)).at(static_cast<std::size_t>(indexPath.row));
  // Toggles through setChosen, so the strip gains or loses this friend's avatar along with the
  // state.
  setChosen(model, !model.isChosen());
  reload();
}
