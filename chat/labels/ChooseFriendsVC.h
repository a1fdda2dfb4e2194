#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/frame/BaseViewController.h"
#include "chat/contacts/FriendModel.h"
#include "chat/labels/ChooseFriendsModel.h"
#include "kit/ui/TableViewDataSource.h"
#include "kit/ui/TableViewDelegate.h"

namespace kit {
class Button;
class TableView;
}  // namespace kit

class BroadcastHeaderView;

// A multi-select list of the user's cached friends under pinyin letters, with a strip of the
// chosen friends' avatars and "全选" above it. "确定" hands the chosen friends' messaging names,
// in list order, to the opener, which decides when the picker closes. It asks no server.
class ChooseFriendsVC : public BaseViewController, public kit::TableViewDataSource, public kit::TableViewDelegate {
 public:
  static constexpr const char* defaultTitle = "选择收信人";
  static constexpr const char* noFriendsMessage = "没有好友";
  static constexpr const char* noneChosenMessage = "你没有选择好友";
  static constexpr double headerHeight = 56;

  // Receives the picker and the chosen messaging names, at least one.
  using Action = std::function<void(ChooseFriendsVC& picker, const std::vector<std::string>& easeNames)>;

  explicit ChooseFriendsVC(Action action);

  // Friends that are not offered, by messaging name, when isGroupLabel is set.
  void setLabelMember(std::vector<FriendModel> labelMember) { labelMember_ = std::move(labelMember); }
  void setIsGroupLabel(bool isGroupLabel) { isGroupLabel_ = isGroupLabel; }

  void viewDidLoad() override;

  void showDataList(const std::vector<FriendModel>& list);
  // "全选" with the flag the strip passes: choose everyone, or no one.
  void selectAll(bool isAllSelected);
  // The strip dropped a chosen friend's avatar.
  void avatarDeleted(const std::string& imageId);
  void sendMsg();
  void showNoFriends();

  // Empty when no friend is offered.
  const std::vector<std::vector<ChooseFriendsModel>>& dataArray() const { return dataArray_; }
  const std::vector<std::string>& indexArray() const { return indexArray_; }
  const std::shared_ptr<BroadcastHeaderView>& headerView() const { return headerView_; }
  const std::shared_ptr<kit::TableView>& tableView() const { return tableView_; }
  // The right bar button: "下一步" until friends are offered, then "确定".
  const std::shared_ptr<kit::Button>& rightButton() const { return rightButton_; }

  int numberOfSectionsInTableView(kit::TableView& tableView) override;
  int numberOfRowsInSection(kit::TableView& tableView, int section) override;
  std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& tableView,
                                                            const kit::IndexPath& indexPath) override;
  std::vector<std::string> sectionIndexTitlesForTableView(kit::TableView& tableView) override;
  double heightForRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
  double heightForHeaderInSection(kit::TableView& tableView, int section) override;
  std::shared_ptr<kit::View> viewForHeaderInSection(kit::TableView& tableView, int section) override;
  void didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;

 private:
  void addViews();
  void getFriendList();
  void setChosen(ChooseFriendsModel& model, bool chosen);
  void reload();
  // "确定" with a choice sends it; otherwise, as "下一步" always, it says nothing is chosen.
  void rightButtonTapped();
  bool hasChoice() const;

  Action action_;
  std::vector<FriendModel> labelMember_;
  bool isGroupLabel_ = false;
  std::vector<std::vector<ChooseFriendsModel>> dataArray_;
  std::vector<std::string> indexArray_;
  std::shared_ptr<BroadcastHeaderView> headerView_;
  std::shared_ptr<kit::TableView> tableView_;
  std::shared_ptr<kit::Button> rightButton_;
};
