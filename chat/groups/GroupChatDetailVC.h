#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/frame/BaseViewController.h"
#include "chat/groups/GroupChat.h"
#include "chat/groups/GroupChatUser.h"
#include "core/http/TrellHTTPResult.h"
#include "kit/ui/TableViewDataSource.h"
#include "kit/ui/TableViewDelegate.h"

namespace kit {
class TableView;
}

namespace services {
class Messaging;
}

// "群组详情": one group's members and profile, the user's own nickname in it, clearing its
// history and leaving it. Shown from the cache at once, then refreshed from the server.
class GroupChatDetailVC : public BaseViewController, public kit::TableViewDataSource, public kit::TableViewDelegate {
 public:
  using CallBack = std::function<void()>;

  // Row captions of section 1, then the one row of section 2.
  static constexpr const char* tbvTitles[] = {"群头像",   "群聊名称",       "群描述",
                                              "群主昵称", "我在本群的昵称", "清空聊天记录"};
  static constexpr const char* leaveTitle = "删除并退出";
  static constexpr const char* blankNicknameMessage = "群昵称不能为空";

  // `callBack` runs each time the screen is about to disappear. The group's conversation is the
  // installed application's messaging client's.
  explicit GroupChatDetailVC(CallBack callBack);
  GroupChatDetailVC(CallBack callBack, std::shared_ptr<services::Messaging> messaging);

  void setGroupID(std::string groupID) { groupID_ = std::move(groupID); }
  const std::string& groupID() const { return groupID_; }

  void viewDidLoad() override;
  void viewWillDisappear(bool animated) override;

  // Made on first use; the view owns it.
  std::shared_ptr<kit::TableView> tableView();
  const std::vector<GroupChatUser>& members() const { return members_; }
  const std::optional<GroupChat>& groupModel() const { return groupModel_; }
  const std::string& myNickName() const { return myNickName_; }

  void showLocalData();
  void downloadGroupInfoData();
  void downloadGroupMembersInfoData();
  void updateMyGroupNickname();
  void deleteAndExitGroupChat();
  void updateLeaveGroup();

  int numberOfSectionsInTableView(kit::TableView& tableView) override;
  int numberOfRowsInSection(kit::TableView& tableView, int section) override;
  std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& tableView,
                                                            const kit::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
  double heightForHeaderInSection(kit::TableView& tableView, int section) override;
  double heightForFooterInSection(kit::TableView& tableView, int section) override;
  void didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;

 private:
  void tableViewFooter();
  void endRefreshing();
  void groupInfoArrived(const TrellHTTPResult& result);
  void membersArrived(const TrellHTTPResult& result);
  void nicknameSaved(const TrellHTTPResult& result);
  void leftGroup(const TrellHTTPResult& result);
  void clearHistory();
  // Empties the group's conversation on this device and tells the screens that show it.
  void removeAllMessages();
  void openNicknameEditor();
  void nicknameEdited(const std::string& text);
  void showGroupAvatar();
  void popPastTheChat();
  std::shared_ptr<kit::TableViewCell> profileCell(int row);

  CallBack callBack_;
  std::shared_ptr<services::Messaging> messaging_;
  std::string groupID_;
  std::vector<GroupChatUser> members_;
  std::weak_ptr<kit::TableView> tableView_;
  std::optional<GroupChat> groupModel_;
  std::string myNickName_;
};
