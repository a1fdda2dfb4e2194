/*
 * Builds the group detail screen as a three-section table: a member grid with a link to the full
 * member list, five profile rows, and a clear-history row, with a red leave button in the footer.
 * viewDidLoad fills the table from the local cache first, then asks the server for the group and
 * its members. Each reply replaces groupModel_ or members_, and pull-to-refresh repeats both
 * requests. Row taps open the member list, the avatar browser, the nickname editor or a user's
 * detail. Leaving deletes the cached group and its conversation, notifies other screens and pops
 * back past the chat.
 */
#include "chat/groups/GroupChatDetailVC.h"

#include <cstddef>
#include <utility>

#include "chat/ChatApi.h"
#include "chat/ChatLinks.h"
#include "chat/ChatNotifications.h"
#include "chat/groups/AllGroupMemerListVC.h"
#include "chat/groups/GroupChatChangeProfileVC.h"
#include "chat/groups/GroupChatDetailCell.h"
#include "chat/groups/GroupChatUser.h"
#include "core/api/PmrRequest.h"
#include "core/api/ReplyHandler.h"
#include "core/context/AppContext.h"
#include "core/helpers/FuncPublic.h"
#include "core/helpers/PmrNotifications.h"
#include "core/records/UserData.h"
#include "core/text/Utf8Text.h"
#include "kit/data/Store.h"
#include "kit/foundation/Device.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/WeakSelf.h"
#include "kit/gfx/Image.h"
#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/PhotoBrowser.h"
#include "kit/ui/RefreshHeader.h"
#include "kit/ui/TableView.h"
#include "kit/ui/Toast.h"
#include "services/ImageLoader.h"
#include "services/Messaging.h"
#include "widgets/QAlert.h"
#include "widgets/QAlertView.h"
#include "widgets/QTool.h"

namespace {

constexpr kit::Color kDetailBackground = kit::Color::rgb(243, 243, 243);
// Image name used in the avatar row and in the photo browser whenever the group has no usable
// picture.
constexpr const char* kDetailGroupPlaceholder = "msg_groupchat";
// Sole item of the clear-history action sheet; tbvTitles[5] holds the same caption for the history
// row.
constexpr const char* kClearHistory = "清空聊天记录";

// Section and row numbers as the table uses them: numberOfRowsInSection gives 2, 5 and 1 rows, and
// ProfileRow values double as indexes into tbvTitles, whose element 5 captions the history row.
enum Section { membersSection = 0, profileSection = 1, historySection = 2 };
enum ProfileRow { avatarRow = 0, nameRow = 1, descriptionRow = 2, ownerRow = 3, myNicknameRow = 4 };

// Screens wider than 320 points get 48-point rows and a 78-point footer; 320 and narrower get 44
// and 74.
bool isWide() { return kit::Device::screenWidth() > 320; }
double plainRowHeight() { return isWide() ? 48 : 44; }

}  // namespace

GroupChatDetailVC::GroupChatDetailVC(CallBack callBack)
    : GroupChatDetailVC(std::move(callBack), AppContext::current().systemMessages) {}

GroupChatDetailVC::GroupChatDetailVC(CallBack callBack, std::shared_ptr<services::Messaging> messaging)
    : callBack_(std::move(callBack)), messaging_(std::move(messaging)) {}

void GroupChatDetailVC::viewDidLoad() {
  BaseViewController::viewDidLoad();
  setTitle("群组详情");
  view()->setBackgroundColor(kDetailBackground);
  // Cleared before showLocalData so the member request below sees only what the cache holds: an
  // empty cache makes that request owned by the screen.
  members_.clear();
  // Building the footer is also what first creates the table, through tableView().
  tableViewFooter();
  showLocalData();
  downloadGroupInfoData();
  // Both requests start after the cached data is on screen, and their replies replace it.
  downloadGroupMembersInfoData();
  // A group that was not cached arrives later, announced by this notification.
  kit::NotificationCenter::defaultCenter().addObserver(this, MessageListNotification, [this](const auto&) {
    // Only a still-missing group is read again, but the table reloads every time, including after
    // removeAllMessages posts this notification.
    if (!groupModel_) groupModel_ = GroupChat::groupDetail(groupID_);
    tableView()->reloadData();
  });
}

void GroupChatDetailVC::viewWillDisappear(bool animated) {
  BaseViewController::viewWillDisappear(animated);
  // Runs on every disappearance, including when another screen is pushed on top, not only when
  // this screen is popped.
  if (callBack_) callBack_();
}

std::shared_ptr<kit::TableView> GroupChatDetailVC::tableView() {
  // Only a weak pointer is kept; the view's subviews hold the table, so later calls find it here.
  if (auto existing = tableView_.lock()) return existing;
  const auto self = kit::sharedSelf(this);
  auto table = std::make_shared<kit::TableView>(
      kit::Rect{0, 0, kit::Device::screenWidth(), kit::Device::screenHeight() - 64}, kit::TableViewStyle::plain);
  table->setBackgroundColor(kDetailBackground);
  table->setDataSource(std::weak_ptr<kit::TableViewDataSource>(self));
  table->setDelegate(std::weak_ptr<kit::TableViewDelegate>(self));
  // The refresh handler holds the screen weakly, so the table inside the screen's view keeps no
  // strong reference back to the screen; a pull repeats both requests.
  kit::RefreshHeader::install(*table, [weak = std::weak_ptr<GroupChatDetailVC>(self)] {
    if (const auto screen = weak.lock()) {
      screen->downloadGroupInfoData();
      screen->downloadGroupMembersInfoData();
    }
  });
  view()->addSubview(table);
  tableView_ = table;
  return table;
}

void GroupChatDetailVC::tableViewFooter() {
  const double width = kit::Device::screenWidth();
  // The height leaves 15 points above and below the button: 15 + 48 + 15 = 78 on wide screens, 15
  // + 44 + 15 = 74 otherwise.
  auto footer = std::make_shared<kit::View>(kit::Rect{0, 0, width, isWide() ? 78.0 : 74.0});
  auto button = std::make_shared<kit::Button>(kit::Rect{15, 15, width - 30, plainRowHeight()}, kit::ButtonType::custom);
  button->setCornerRadius(5);
  button->setClipsToBounds(true);
  button->setTitle(leaveTitle);
  button->setTitleColor(kit::Color::whiteColor());
  // A solid-colour image per control state gives the red normal, a nearly identical pressed, and a
  // grey disabled background.
  button->setBackgroundImage(QTool::imageWithColor(kit::Color::rgb(229, 90, 90)), kit::ControlState::normal);
  button->setBackgroundImage(QTool::imageWithColor(kit::Color::rgb(227, 90, 90)), kit::ControlState::highlighted);
  button->setBackgroundImage(QTool::imageWithColor(kit::Color::rgb(200, 200, 200)), kit::ControlState::disabled);
  button->addTarget(kit::sharedSelf(this), &GroupChatDetailVC::deleteAndExitGroupChat,
                    kit::ControlEvent::touchUpInside);
  footer->addSubview(button);
  tableView()->setTableFooterView(footer);
}

void GroupChatDetailVC::showLocalData() {
  // Both values come from the local store, so for a group not cached yet they can be absent or
  // empty.
  groupModel_ = GroupChat::groupDetail(groupID_);
  members_ = GroupChatUser::getGroupUser(groupID_);
  tableView()->reloadData();
}

void GroupChatDetailVC::endRefreshing() {
  if (auto header = kit::RefreshHeader::of(*tableView())) header->endRefreshing();
}

void GroupChatDetailVC::downloadGroupInfoData() {
  // The group is cached whole or not at all, so no request here blocks the screen.
  PmrRequest::postUrl(ChatApi::getChatgroups(groupID_), nullptr,
                      replyHandler(this, &GroupChatDetailVC::groupInfoArrived));
}

void GroupChatDetailVC::groupInfoArrived(const TrellHTTPResult& result) {
  // Runs before the result check so that a failed request still stops the spinner.
  endRefreshing();
  if (!PmrRequest::isOK(result, nullptr)) return;
  // groupModel_ changes only when the reply yields a group; otherwise the cached model stays.
  if (auto saved = GroupChat::group(result->body)) groupModel_ = std::move(saved);
}

void GroupChatDetailVC::downloadGroupMembersInfoData() {
  // The screen becomes the request's owner only while no members are shown; with cached members on
  // screen the request runs ownerless, like the group-info request.
  RequestOwner owner = members_.empty() ? RequestOwner(kit::sharedSelf(this)) : RequestOwner(nullptr);
  PmrRequest::postUrl(ChatApi::getChatgroupsUsers(groupID_), owner,
                      replyHandler(this, &GroupChatDetailVC::membersArrived));
}

void GroupChatDetailVC::membersArrived(const TrellHTTPResult& result) {
  endRefreshing();
  if (!PmrRequest::isOK(result, nullptr)) return;
  // groupMembers also drops cached members missing from the reply and stores the rest, so members_
  // and the cache agree afterwards.
  members_ = GroupChatUser::groupMembers(result->body, groupID_);
  tableView()->reloadData();
}

void GroupChatDetailVC::updateMyGroupNickname() {
  // Sends myNickName_, which nicknameEdited has just set to the trimmed text.
  PmrRequest::postUrl(ChatApi::editNickname(groupID_, myNickName_), kit::sharedSelf(this),
                      replyHandler(this, &GroupChatDetailVC::nicknameSaved));
}

void GroupChatDetailVC::nicknameSaved(const TrellHTTPResult& result) {
  if (!PmrRequest::isOK(result, nullptr)) return;
  // On success the current user's cached member row takes the new nickname and is saved; the
  // reload then shows it, because profileCell reads the nickname row from that cache.
  if (auto me = GroupChatUser::groupUserbyEase(UserData::getEaseUser(), groupID_)) {
    me->setRemark(myNickName_);
    kit::Store::defaultStore().saveOrKeepPending();
  }
  tableView()->reloadData();
  kit::Toast::show("修改成功");
}

void GroupChatDetailVC::deleteAndExitGroupChat() {
  const std::weak_ptr<GroupChatDetailVC> weak = kit::sharedSelf(this);
  QAlertView::showAlertViewWithTitle("退出群组", "退出该群组,是否继续?", "取消", {"确定"}, [weak](int buttonIndex) {
    // Only button index 1 leaves; any other index, or a screen already released, does nothing.
    if (const auto self = weak.lock(); self && buttonIndex == 1) self->updateLeaveGroup();
  });
}

void GroupChatDetailVC::updateLeaveGroup() {
  PmrRequest::postUrl(ChatApi::delUsersFromChatgroups(groupID_), kit::sharedSelf(this),
                      replyHandler(this, &GroupChatDetailVC::leftGroup));
}

// The member records stay: the group chat under this screen still names its senders. The
// conversation goes, or the message tab would keep an empty row for a group one is no longer in.
void GroupChatDetailVC::leftGroup(const TrellHTTPResult& result) {
  // On a failed request nothing local changes and the screen stays.
  if (!PmrRequest::isOK(result, nullptr)) return;
  // Order: the cached group goes first, then its conversation and messages; the group list is then
  // told to reread its cache, and the navigation pops last.
  GroupChat::deleteGroupByid(groupID_);
  // A null messaging_ skips the client calls here and in removeAllMessages; the cache and the
  // notifications still update.
  if (messaging_) messaging_->removeConversations({groupID_}, true);
  removeAllMessages();
  kit::NotificationCenter::defaultCenter().post(GroupChatListNotification);
  popPastTheChat();
}

void GroupChatDetailVC::removeAllMessages() {
  if (messaging_) {
    // With no conversation for the group on this device there is nothing to empty, but the
    // notifications below still go out.
    if (const auto conversation = messaging_->conversation(groupID_, services::ChatType::group, false)) {
      conversation->removeAllMessages();
    }
  }
  auto& center = kit::NotificationCenter::defaultCenter();
  center.post(RemoveAllMessagesNotification, groupID_);
  // This screen observes MessageListNotification too, so it reloads its own table as well.
  center.post(MessageListNotification, std::nullopt);
}

// Back past this screen and the group chat under it, to the screen that opened the chat.
void GroupChatDetailVC::popPastTheChat() {
  const auto navigation = navigationController();
  if (!navigation) return;
  const auto& stack = navigation->viewControllers();
  // With fewer than three screens there is no chat under this one to go past, so only this screen
  // pops. With [list, chat, detail], the stack returns to stack[0], the list.
  if (stack.size() < 3) {
    navigation->popViewController(true);
  } else {
    navigation->popToViewController(stack[stack.size() - 3], true);
  }
}

void GroupChatDetailVC::clearHistory() {
  const std::weak_ptr<GroupChatDetailVC> weak = kit::sharedSelf(this);
  // The callback ignores the index it receives and clears the history whenever it runs.
  QAlert::showActionSheetWithTitle(std::nullopt, "取消", {kClearHistory}, {0}, [weak](int) {
    if (const auto self = weak.lock()) self->removeAllMessages();
  });
}

void GroupChatDetailVC::openNicknameEditor() {
  const std::weak_ptr<GroupChatDetailVC> weak = kit::sharedSelf(this);
  // The editor starts from myNickName_, which profileCell last set when it drew the nickname row.
  auto editor = std::make_shared<GroupChatChangeProfileVC>(myNickName_, GroupChatChangeProfileVC::groupNicknameType,
                                                           [weak](const std::string& text, GroupChatChangeProfileVC&) {
                                                             const auto self = weak.lock();
                                                             if (self) self->nicknameEdited(text);
                                                           });
  navigationController()->pushViewController(editor, true);
}

// A blank nickname would show the user nameless in the grid and the row: refused before sending.
void GroupChatDetailVC::nicknameEdited(const std::string& text) {
  if (FuncPublic::isEmpty(text)) {
    QAlertView::showAlertViewWithTitle("提示", blankNicknameMessage, "确定", {}, nullptr);
    return;
  }
  // Surrounding whitespace is trimmed before the nickname is stored and sent.
  myNickName_ = std::string(Utf8Text::trimmed(text));
  updateMyGroupNickname();
}

void GroupChatDetailVC::showGroupAvatar() {
  const std::string headerpic = groupModel_ ? groupModel_->headerpic() : std::string();
  // An empty picture name, or one that fileUrl gives no URL for, falls back to the group
  // placeholder image.
  const auto url = FuncPublic::isEmpty(headerpic) ? std::nullopt : FuncPublic::fileUrl(headerpic);
  auto photo =
      url ? kit::BrowserPhoto::fromUrl(*url) : kit::BrowserPhoto::fromImage(kit::Image::named(kDetailGroupPlaceholder));
  presentViewController(std::make_shared<kit::PhotoBrowser>(std::vector<kit::BrowserPhoto>{std::move(photo)}, 0), true);
}

int GroupChatDetailVC::numberOfSectionsInTableView(kit::TableView&) { return 3; }

int GroupChatDetailVC::numberOfRowsInSection(kit::TableView&, int section) {
  switch (section) {
    // Row 0 is the member grid; row 1 is the link to the full member list.
    case membersSection: return 2;
    case profileSection: return 5;
    default: return 1;
  }
}

std::shared_ptr<kit::TableViewCell> GroupChatDetailVC::cellForRowAtIndexPath(kit::TableView&,
                                                                             const kit::IndexPath& indexPath) {
  // Profile rows are built separately; the other two sections share the cell below, which is made
  // new for each row rather than dequeued.
  if (indexPath.section == profileSection) return profileCell(indexPath.row);
  auto cell = std::make_shared<GroupChatDetailCell>();
  if (indexPath.section == historySection) {
    cell->titleLabel()->setText(tbvTitles[5]);
    cell->titleLabel()->setFont(kit::Font::system(15));
    cell->setAccessoryType(kit::TableViewCellAccessoryType::disclosureIndicator);
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::gray);
  } else if (indexPath.row == 0) {
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::none);
    // The grid cell gets the whole member list and reports taps by item index.
    cell->setDataArray(members_);
    cell->setSelectedAction([weak = kit::weakSelf(this)](const kit::IndexPath& item) {
      const auto screen = weak.lock();
      const auto index = static_cast<std::size_t>(item.row);
      // The index is checked against the current members_, because a refresh may have replaced the
      // list after the grid was drawn.
      if (!screen || index >= screen->members_.size()) return;
      const auto& member = screen->members_[index];
      openUserDetail(*screen, member.easemob_username(), {.groupNickName = member.remark()});
    });
  } else {
    // The caption carries the member count, e.g. 全部成员(12) for twelve members; the pushed list
    // takes the same title.
    cell->titleLabel()->setText("全部成员(" + std::to_string(members_.size()) + ")");
    // The label starts 15 points in and ends 45 points short of the right edge, spanning the full
    // cell height.
    cell->titleLabel()->setFrame({15, 0, kit::Device::screenWidth() - 60, GroupChatDetailCell::cellHeight});
    cell->setAccessoryType(kit::TableViewCellAccessoryType::disclosureIndicator);
  }
  return cell;
}

std::shared_ptr<kit::TableViewCell> GroupChatDetailVC::profileCell(int row) {
  auto cell = std::make_shared<GroupChatDetailCell>();
  cell->titleLabel()->setText(tbvTitles[row]);
  // Only the avatar, owner and my-nickname rows react in didSelectRowAtIndexPath, so only they get
  // an indicator and a grey highlight; name and description are display only.
  const bool opensSomething = row == avatarRow || row == ownerRow || row == myNicknameRow;
  cell->setAccessoryType(opensSomething ? kit::TableViewCellAccessoryType::disclosureIndicator
                                        : kit::TableViewCellAccessoryType::none);
  cell->setSelectionStyle(opensSomething ? kit::TableViewCellSelectionStyle::gray
                                         : kit::TableViewCellSelectionStyle::none);
  switch (row) {
    case avatarRow: {
      auto placeholder = kit::Image::named(kDetailGroupPlaceholder);
      const auto icon = cell->iconView();
      // There is no URL when the group is not cached or fileUrl gives none; in that case, or with
      // no image loader installed, the placeholder is set directly.
      const auto url = groupModel_ ? FuncPublic::fileUrl(groupModel_->headerpic()) : std::nullopt;
      const auto loader = AppContext::current().imageLoader;
      if (url && loader) {
        loader->setImage(*icon, *url, std::move(placeholder));
      } else {
        icon->setImage(std::move(placeholder));
      }
      break;
    }
    case nameRow: cell->detailLaebl()->setText(groupModel_ ? groupModel_->group_name() : std::string()); break;
    case descriptionRow: cell->detailLaebl()->setText(groupModel_ ? groupModel_->des() : std::string()); break;
    case ownerRow: {
      // The owner is the cached member whose categ is owner; with no such member the detail stays
      // blank.
      const auto owner = GroupChatUser::groupOwerName(groupID_);
      cell->detailLaebl()->setText(owner ? owner->remark() : std::string());
      break;
    }
    default: {
      const auto me = GroupChatUser::groupUserbyEase(UserData::getEaseUser(), groupID_);
      // Drawing this row refreshes myNickName_ from the cache, and the nickname editor starts from
      // that value; with no cached row for the current user it becomes empty.
      myNickName_ = me ? me->remark() : std::string();
      cell->detailLaebl()->setText(myNickName_);
      break;
    }
  }
  return cell;
}

double GroupChatDetailVC::heightForRowAtIndexPath(kit::TableView&, const kit::IndexPath& indexPath) {
  if (indexPath.section == membersSection && indexPath.row == 0) {
    // The grid row's height depends on the member count and the screen width; every other row is a
    // plain row.
    return GroupChatDetailCell::gridRowHeight(members_.size(), kit::Device::screenWidth());
  }
  return plainRowHeight();
}

double GroupChatDetailVC::heightForHeaderInSection(kit::TableView&, int section) {
  // There is no gap above the member grid, and a 15-point gap above the profile and history
  // sections.
  return section == membersSection ? 0 : 15;
}

double GroupChatDetailVC::heightForFooterInSection(kit::TableView&, int) { return 0; }

void GroupChatDetailVC::didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  // Any tap on the history row asks for confirmation before clearing.
  if (indexPath.section == historySection) return clearHistory();
  if (indexPath.section == membersSection) {
    // Row 0, the grid, handles its own item taps, so only row 1 reacts here.
    if (indexPath.row == 1) {
      auto list = std::make_shared<AllGroupMemerListVC>();
      list->setGroupId(groupID_);
      list->setTitle("全部成员(" + std::to_string(members_.size()) + ")");
      navigationController()->pushViewController(list, true);
    }
    return;
  }
  // What remains is the profile section; taps on the name and description rows fall through and do
  // nothing.
  if (indexPath.row == avatarRow) return showGroupAvatar();
  if (indexPath.row == myNicknameRow) return openNicknameEditor();
  if (indexPath.row == ownerRow) {
    // The owner is looked up again at tap time; with no cached owner the tap does nothing.
    if (const auto owner = GroupChatUser::groupOwerName(groupID_)) {
      openUserDetail(*this, owner->easemob_username(), {.groupNickName = owner->remark()});
    }
  }
}
