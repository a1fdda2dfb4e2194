/*
 * Runs the screen that creates a friend label or edits an existing one, and isCreateLabel_ splits
 * every path. When creating, the members and the name stay on this screen until "保存" sends them in
 * one request. When editing, the members come from the cache and then the server, with
 * pull-to-refresh; each rename, addition or removal is its own request, and each success posts
 * UpdateLabelListNotification. labelFriendsModelArray_ holds the members shown and sections_
 * groups them by letter for the table. sortIndexArray must run after every change of the array to
 * keep the count, the sections and the table in step. Members are chosen in a ChooseFriendsVC
 * pushed over this screen.
 */
#include "chat/labels/GroupingAddVC.h"

#include <algorithm>
#include <utility>

#include "chat/ChatApi.h"
#include "chat/ChatLinks.h"
#include "chat/ChatNotifications.h"
#include "chat/contacts/ContactCell.h"
#include "chat/contacts/ContactSectionHeader.h"
#include "chat/groups/GroupChatChangeProfileVC.h"
#include "chat/labels/ChooseFriendsVC.h"
#include "chat/labels/LabelFiling.h"
#include "chat/labels/NavTextButton.h"
#include "core/api/PmrRequest.h"
#include "core/helpers/FuncPublic.h"
#include "kit/foundation/Device.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/WeakSelf.h"
#include "kit/ui/BarButtonItem.h"
#include "kit/ui/Button.h"
#include "kit/ui/Label.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/RefreshHeader.h"
#include "kit/ui/TableView.h"
#include "kit/ui/TapGestureRecognizer.h"
#include "kit/ui/Toast.h"
#include "widgets/QAlertView.h"

namespace {

constexpr kit::Color kBackgroundColor = kit::Color::rgb(243, 243, 243);
constexpr kit::Color kAddColor = kit::Color::rgb(78, 172, 220);
constexpr const char* kDone = "操作成功";

// Tells other screens the label list changed. Sent after each change the server accepted and after
// a new label is saved.
void postLabelsChanged() { kit::NotificationCenter::defaultCenter().post(UpdateLabelListNotification); }

void showGroupingHint(const char* message) { QAlertView::showAlertViewWithTitle("提示", message, "确定", {}, nullptr); }

// Screens wider than 320 points get taller header rows.
bool isWide() { return kit::Device::screenWidth() > 320; }

}  // namespace

GroupingAddVC::GroupingAddVC() = default;

void GroupingAddVC::viewDidLoad() {
  BaseViewController::viewDidLoad();
  // Order matters: createHeadView sets the header on bgTableView_, so the table must exist first.
  // setNav and createTableView read isCreateLabel_, so the mode must be set before the view loads.
  setNav();
  createTableView();
  createHeadView();
  // A new label has nothing to load, so no cache read and no request are made.
  if (isCreateLabel_) {
    setTitle("添加分组");
    return;
  }
  setTitle(labelName_);
  showCache();
  downloadLabelFriendsData();
}

void GroupingAddVC::setNav() {
  // Only a new label gets a save button; when editing, each change is sent on its own.
  if (!isCreateLabel_) return;
  saveButton_ = makeNavTextButton("保存");
  saveButton_->addTarget(kit::sharedSelf(this), &GroupingAddVC::saveAction, kit::ControlEvent::touchUpInside);
  navigationItem()->setRightBarButtonItem(kit::BarButtonItem::withCustomView(saveButton_));
}

void GroupingAddVC::createTableView() {
  const auto self = kit::sharedSelf(this);
  bgTableView_ = std::make_shared<kit::TableView>(
      kit::Rect{0, 0, kit::Device::screenWidth(), kit::Device::screenHeight() - 64}, kit::TableViewStyle::plain);
  bgTableView_->setDataSource(std::weak_ptr<kit::TableViewDataSource>(self));
  bgTableView_->setDelegate(std::weak_ptr<kit::TableViewDelegate>(self));
  bgTableView_->setBackgroundColor(kBackgroundColor);
  bgTableView_->setSeparatorStyle(kit::TableViewCellSeparatorStyle::none);
  bgTableView_->setTableFooterView(std::make_shared<kit::View>());
  bgTableView_->setSectionIndexBackgroundColor(kit::Color::clearColor());
  bgTableView_->setSectionIndexColor(kit::Color::grayColor());
  bgTableView_->registerCellClass<ContactCell>(ContactCell::reuseIdentifier);
  // Pull-to-refresh exists only while editing. The binding holds the screen weakly.
  if (!isCreateLabel_)
    kit::RefreshHeader::install(*bgTableView_, kit::bindWeak(self, &GroupingAddVC::downloadLabelFriendsData));
  view()->addSubview(bgTableView_);
}

void GroupingAddVC::createHeadView() {
  const auto self = kit::sharedSelf(this);
  const double width = kit::Device::screenWidth();
  // Row height is 48 or 44. The count label sits just under the name strip at 40 + 48 = 88 or 40 +
  // 44 = 84, and the add button 30 below it. That gives a header of 88 + 30 + 48 = 166 or 84 + 30
  // + 44 = 158.
  const double lineHeight = isWide() ? 48 : 44;
  const double countY = isWide() ? 88 : 84;
  auto header = std::make_shared<kit::View>(kit::Rect{0, 0, width, isWide() ? 166.0 : 158.0});
  header->setBackgroundColor(kit::Color::clearColor());
  FuncPublic::createLabel(header, "分组名字", {15, 10, 100, 30}, 14, false, kit::TextAlignment::left, 1, 0,
                          kit::Color::grayColor());
  auto strip = std::make_shared<kit::View>(kit::Rect{0, 40, width, lineHeight});
  strip->setBackgroundColor(kit::Color::whiteColor());
  header->addSubview(strip);
  labelNameLabel_ = FuncPublic::createLabel(header, labelName_, {15, 40, width - 40, lineHeight}, 15, false,
                                            kit::TextAlignment::left, 1, 0, kit::Color::blackColor());
  labelNameLabel_->setUserInteractionEnabled(true);
  // Tapping the name opens the rename editor; the weak capture lets the screen go while the label
  // still holds the recognizer.
  labelNameLabel_->addGestureRecognizer(
      std::make_shared<kit::TapGestureRecognizer>([weak = std::weak_ptr(self)](kit::GestureRecognizer&) {
        if (const auto editor = weak.lock()) editor->changeLabelNameAction();
      }));
  alltxt_ = FuncPublic::createLabel(header, "分组成员(0)", {15, countY, 100, 30}, 14, false, kit::TextAlignment::left,
                                    1, 0, kit::Color::grayColor());
  // Full-width white row with its title pushed to the left edge plus a 15-point inset, in line
  // with the labels above it.
  auto add = FuncPublic::createButton(header, "添加成员", "", FuncPublic::ButtonKind::backgroundImage,
                                      {0, countY + 30, width, lineHeight}, self, &GroupingAddVC::chooseFriendsAction, 0,
                                      kAddColor, 15);
  add->setBackgroundColor(kit::Color::whiteColor());
  add->setContentHorizontalAlignment(kit::ContentHorizontalAlignment::left);
  add->setContentEdgeInsets({0, 15, 0, 0});
  bgTableView_->setTableHeaderView(header);
}

void GroupingAddVC::showCache() {
  // The cached members are shown first, so the list appears before the server replies.
  labelFriendsModelArray_ = FriendModel::findLabelFriendListWithLabelId(labelId_);
  sortIndexArray();
}

void GroupingAddVC::downloadLabelFriendsData() {
  PmrRequest::postUrl(ChatApi::getFriendListByLabel(labelId_), kit::sharedSelf(this),
                      [weak = kit::weakSelf(this)](const TrellHTTPResult& result) {
                        const auto self = weak.lock();
                        if (!self) return;
                        if (result) {
                          // A reply the server refuses empties the members. A request with no
                          // result keeps the members shown. In both cases the refresh spinner
                          // stops below.
                          self->labelFriendsModelArray_ = PmrRequest::isOK(result, nullptr)
                                                              ? ChatApi::friends(result->body)
                                                              : std::vector<FriendModel>{};
                          self->sortIndexArray();
                        }
                        // Stops the pull-to-refresh spinner whatever the outcome, whether the load
                        // came from a pull, the first load or a reload after a change.
                        if (auto header = kit::RefreshHeader::of(*self->bgTableView_)) header->endRefreshing();
                      });
}

void GroupingAddVC::sortIndexArray() {
  // The count follows every change of the array, because every change ends here.
  alltxt_->setText("分组成员（" + std::to_string(labelFriendsModelArray_.size()) + "）");
  sections_ = ContactSections::of(labelFriendsModelArray_);
  bgTableView_->reloadData();
}

void GroupingAddVC::changeLabelNameAction() {
  const std::weak_ptr<GroupingAddVC> weak = kit::sharedSelf(this);
  // The editor starts from the name on screen and hands the new text back through rename.
  push(GroupChatChangeProfileVC::withLabelName(labelNameLabel_->text(), GroupChatChangeProfileVC::labelNameType,
                                               [weak](const std::string& text, GroupChatChangeProfileVC&) {
                                                 if (const auto self = weak.lock()) self->rename(text);
                                               }));
}

// Creating, the name only changes on the screen; editing, the server has the last word.
void GroupingAddVC::rename(const std::string& name) {
  if (isCreateLabel_) {
    labelNameLabel_->setText(name);
    return;
  }
  // A refused or failed request leaves the old name in place and shows nothing.
  PmrRequest::postUrl(ChatApi::editLabelName(labelId_, name), kit::sharedSelf(this),
                      [weak = kit::weakSelf(this), name](const TrellHTTPResult& result) {
                        const auto self = weak.lock();
                        if (!self || !result || !PmrRequest::isOK(result, nullptr)) return;
                        self->labelNameLabel_->setText(name);
                        postLabelsChanged();
                        kit::Toast::show(kDone);
                      });
}

void GroupingAddVC::chooseFriendsAction() {
  const std::weak_ptr<GroupingAddVC> weak = kit::sharedSelf(this);
  // The picker's action decides by mode: creating keeps the choice on this screen, editing sends
  // it to the server.
  auto picker =
      std::make_shared<ChooseFriendsVC>([weak](ChooseFriendsVC& chooser, const std::vector<std::string>& easeNames) {
        const auto self = weak.lock();
        if (!self) return;
        if (self->isCreateLabel_) {
          self->listChosen(chooser, easeNames);
        } else {
          self->addChosenToLabel(chooser, easeNames);
        }
      });
  picker->setTitle("添加成员");
  // Friends returned by findFriendInLabel are not offered. When creating, the members picked so
  // far are added to that list, so no friend is offered twice.
  auto taken = FriendModel::findFriendInLabel();
  if (isCreateLabel_) taken.insert(taken.end(), labelFriendsModelArray_.begin(), labelFriendsModelArray_.end());
  picker->setLabelMember(std::move(taken));
  // Without this flag the picker ignores the label-member list and offers every cached friend.
  picker->setIsGroupLabel(true);
  push(std::move(picker));
}

void GroupingAddVC::listChosen(ChooseFriendsVC&, const std::vector<std::string>& easeNames) {
  for (const auto& name : easeNames) {
    // A name with no cached friend is skipped in both arrays. Both arrays grow together, so the
    // names sent on save match the members shown.
    auto person = FriendModel::findFriendWithUsername(name);
    if (!person) continue;
    labelFriendsModelArray_.push_back(std::move(*person));
    chooseFriendsUsernameArray_.push_back(name);
  }
  sortIndexArray();
  // Closes the picker, which this screen pushed over itself.
  if (auto navigation = navigationController()) navigation->popViewController(true);
}

// The picker stays open until the server agreed, so a failure can be tried again.
void GroupingAddVC::addChosenToLabel(ChooseFriendsVC& picker, const std::vector<std::string>& easeNames) {
  // The button is disabled while the request runs, so a second tap cannot send the same names
  // again. The closure holds the button itself, so it is re-enabled on every reply, even after
  // this screen is gone.
  const auto button = picker.rightButton();
  if (button) button->setEnabled(false);
  PmrRequest::postUrl(ChatApi::addFriend2Label(easeNames, labelId_), kit::sharedSelf(this),
                      [weak = kit::weakSelf(this), button](const TrellHTTPResult& result) {
                        if (button) button->setEnabled(true);
                        const auto self = weak.lock();
                        if (!self || !result || !PmrRequest::isOK(result, nullptr)) return;
                        // Reloads from the server instead of adding members locally, so the list
                        // shows what the server stored.
                        self->downloadLabelFriendsData();
                        postLabelsChanged();
                        if (auto navigation = self->navigationController()) navigation->popViewController(true);
                        kit::Toast::show(kDone);
                      });
}

void GroupingAddVC::removeMember(const FriendModel& member) {
  const std::string easeName = member.easemob_username();
  // When creating, removal only changes the local arrays.
  if (isCreateLabel_) {
    forgetMember(easeName);
    return;
  }
  PmrRequest::postUrl(ChatApi::delFriend2Label(easeName, labelId_), kit::sharedSelf(this),
                      [weak = kit::weakSelf(this), easeName](const TrellHTTPResult& result) {
                        const auto self = weak.lock();
                        if (!self || !result || !PmrRequest::isOK(result, nullptr)) return;
                        self->forgetMember(easeName);
                        // After the server agrees, the friend is filed under noLabelId in the
                        // cache, if it is cached.
                        if (auto cached = FriendModel::findFriendWithUsername(easeName))
                          fileFriendsUnder({*cached}, noLabelId);
                        self->downloadLabelFriendsData();
                        postLabelsChanged();
                        kit::Toast::show(kDone);
                      });
}

void GroupingAddVC::forgetMember(const std::string& easeName) {
  // Removes by messaging name from both arrays, then refreshes the sections and the count.
  std::erase_if(labelFriendsModelArray_,
                [&](const FriendModel& person) { return person.easemob_username() == easeName; });
  std::erase(chooseFriendsUsernameArray_, easeName);
  sortIndexArray();
}

void GroupingAddVC::saveAction() {
  // The checks run in this order: a label with no members is refused before a blank name is looked
  // at.
  if (labelFriendsModelArray_.empty()) {
    showGroupingHint(noMembersMessage);
    return;
  }
  if (labelNameLabel_->text().empty()) {
    showGroupingHint(blankNameMessage);
    return;
  }
  updateAddLabelData();
}

void GroupingAddVC::updateAddLabelData() {
  // Disabled while the request runs, so the label cannot be sent twice.
  saveButton_->setEnabled(false);
  PmrRequest::postUrl(ChatApi::addLabel(labelNameLabel_->text(), chooseFriendsUsernameArray_), kit::sharedSelf(this),
                      [weak = kit::weakSelf(this)](const TrellHTTPResult& result) {
                        const auto self = weak.lock();
                        if (!self) return;
                        // Re-enabled before the result is checked, so a failed save can be tried
                        // again.
                        self->saveButton_->setEnabled(true);
                        if (!result || !PmrRequest::isOK(result, nullptr)) return;
                        const kit::Value& reply = result->body;
                        // On success the local members are filed in the cache under the id the
                        // reply gives the new label, before other screens are told.
                        fileFriendsUnder(self->labelFriendsModelArray_, ChatApi::newLabelId(reply));
                        postLabelsChanged();
                        if (auto navigation = self->navigationController()) navigation->popViewController(true);
                        kit::Toast::show(kDone);
                      });
}

void GroupingAddVC::push(std::shared_ptr<kit::ViewController> screen) {
  // Does nothing without a screen, or when this screen is not in a navigation controller.
  if (screen && navigationController()) navigationController()->pushViewController(std::move(screen), true);
}

int GroupingAddVC::numberOfSectionsInTableView(kit::TableView&) {
  return static_cast<int>(sections_.indexArray.size());
}

int GroupingAddVC::numberOfRowsInSection(kit::TableView&, int section) {
  // at() throws for a section that sections_ does not have; the table only asks for sections
  // counted from the same sections_.
  return static_cast<int>(sections_.datalist.at(static_cast<std::size_t>(section)).size());
}

std::shared_ptr<kit::TableViewCell> GroupingAddVC::cellForRowAtIndexPath(kit::TableView& tableView,
                                                                         const kit::IndexPath& indexPath) {
  auto cell =
      std::dynamic_pointer_cast<ContactCell>(tableView.dequeueReusableCell(ContactCell::reuseIdentifier, indexPath));
  cell->setBackgroundColor(kit::Color::whiteColor());
  cell->show(sections_.friendAt(static_cast<std::size_t>(indexPath.section), static_cast<std::size_t>(indexPath.row)));
  return cell;
}

std::vector<std::string> GroupingAddVC::sectionIndexTitlesForTableView(kit::TableView&) { return sections_.indexArray; }

// Every member row can be swiped for deletion, in both modes.
bool GroupingAddVC::canEditRowAtIndexPath(kit::TableView&, const kit::IndexPath&) { return true; }

void GroupingAddVC::commitEditingStyle(kit::TableView&, kit::TableViewCellEditingStyle style,
                                       const kit::IndexPath& indexPath) {
  // Only a delete edit removes a member. When creating, the removal is immediate; when editing,
  // the row stays until the server agrees.
  if (style != kit::TableViewCellEditingStyle::remove) return;
  removeMember(
      sections_.friendAt(static_cast<std::size_t>(indexPath.section), static_cast<std::size_t>(indexPath.row)));
}

double GroupingAddVC::heightForRowAtIndexPath(kit::TableView&, const kit::IndexPath&) { return rowHeight; }

double GroupingAddVC::heightForHeaderInSection(kit::TableView&, int) { return ContactSectionHeader::height; }

std::shared_ptr<kit::View> GroupingAddVC::viewForHeaderInSection(kit::TableView& tableView, int section) {
  return ContactSectionHeader::make(tableView.frame().size.width,
                                    sections_.indexArray.at(static_cast<std::size_t>(section)));
}

void GroupingAddVC::didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  const auto& person =
      sections_.friendAt(static_cast<std::size_t>(indexPath.section), static_cast<std::size_t>(indexPath.row));
  // Under the member's nickname.
  openUserDetail(*this, person.easemob_username(), {.title = person.nickname()});
}

// The swipe button reads "删除" on every row.
std::string GroupingAddVC::titleForDeleteConfirmationButtonForRowAtIndexPath(kit::TableView&, const kit::IndexPath&) {
  return "删除";
}
