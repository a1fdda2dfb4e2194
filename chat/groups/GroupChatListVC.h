/*
 * Declares the joined-group list screen, which serves as both data source and delegate of its own
 * table.
 */
#pragma once

#include <memory>
#include <vector>

#include "app/frame/BaseViewController.h"
#include "chat/groups/GroupChat.h"
#include "chat/groups/GroupChatCell.h"
#include "core/http/TrellHTTPResult.h"
#include "kit/ui/TableViewDataSource.h"
#include "kit/ui/TableViewDelegate.h"

namespace kit {
class TableView;
}

// "群聊": the groups the user belongs to, shown from the cache and then refreshed from the
// server. Leaving a group anywhere makes it read the cache again.
class GroupChatListVC : public BaseViewController, public kit::TableViewDataSource, public kit::TableViewDelegate {
 public:
  // Taken from GroupChatCell so that each row is exactly as tall as the cell's layout.
  static constexpr double rowHeight = GroupChatCell::rowHeight;
  // The only reuse identifier, used both to register GroupChatCell and to dequeue it.
  static constexpr const char* cellIdentifier = "Cell";

  GroupChatListVC();

  void viewDidLoad() override;

  void getGroupList();
  void refLocalData();

  const std::vector<GroupChat>& datalist() const { return datalist_; }
  const std::shared_ptr<kit::TableView>& mTableView() const { return mTableView_; }

  int numberOfRowsInSection(kit::TableView& tableView, int section) override;
  std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& tableView,
                                                            const kit::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;

 private:
  void addTableView();
  void groupListArrived(const TrellHTTPResult& result);

  // The table's rows in order, replaced as a whole by the cache or by a server reply.
  std::vector<GroupChat> datalist_;
  // Held strongly here as well as by the view; null until viewDidLoad runs addTableView.
  std::shared_ptr<kit::TableView> mTableView_;
};
