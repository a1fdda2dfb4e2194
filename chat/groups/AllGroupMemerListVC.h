#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/frame/BaseViewController.h"
#include "chat/groups/GroupChatUser.h"
#include "chat/groups/GroupMemberCell.h"
#include "kit/ui/SearchBar.h"
#include "kit/ui/TableViewDataSource.h"
#include "kit/ui/TableViewDelegate.h"

namespace kit {
class TableView;
class TextField;
}  // namespace kit

// Every cached member of one chat group, the owner first and tagged "群主", searchable by the
// cached user's nickname or account. It never asks the server: the group's detail keeps the
// members current.
class AllGroupMemerListVC : public BaseViewController,
                            public kit::TableViewDataSource,
                            public kit::TableViewDelegate,
                            public kit::SearchBarDelegate {
 public:
  static constexpr double rowHeight = GroupMemberCell::rowHeight;
  static constexpr const char* cellIdentifier = "Cell";
  static constexpr const char* searchPlaceholder = "搜索联系人";

  void setGroupId(std::string groupId) { groupId_ = std::move(groupId); }
  const std::string& groupId() const { return groupId_; }

  // The owner first; the others keep their order.
  static void rankMembers(std::vector<GroupChatUser>& members);
  // The group's cached members whose cached user's nickname or account holds `text` as it is
  // written (case counts); a member whose user is not cached never matches.
  static std::vector<GroupChatUser> membersMatching(const std::string& groupId, const std::string& text);

  void viewDidLoad() override;

  void localData();
  void rankingData();

  const std::vector<GroupChatUser>& tableViewDataArray() const { return tableViewDataArray_; }
  const std::shared_ptr<kit::TableView>& bgTableView() const { return bgTableView_; }
  const std::shared_ptr<kit::SearchBar>& searchBar() const { return searchBar_; }

  int numberOfRowsInSection(kit::TableView& tableView, int section) override;
  std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& tableView,
                                                            const kit::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
  void scrollViewWillBeginDecelerating(kit::ScrollView& scrollView) override;

  void searchBar(kit::SearchBar& searchBar, const std::string& searchText) override;
  void searchBarSearchButtonClicked(kit::SearchBar& searchBar) override;

 private:
  void createTableView();

  std::string groupId_;
  std::vector<GroupChatUser> tableViewDataArray_;
  std::shared_ptr<kit::SearchBar> searchBar_;
  std::shared_ptr<kit::TableView> bgTableView_;
};
