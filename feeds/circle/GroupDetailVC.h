/*
 * Declares the screen that shows one circle post with its comments. It serves as its own table
 * data source and delegate, so one object owns the table and answers for its rows. A caller fills
 * it through the setters before pushing it. GroupHomeVC::openDetail passes the cached post row,
 * the post's row in its feed, and the post's id as text. The header cell, the comment bar and the
 * comment rows are held as shared members and exposed read-only. Loading, paging and keyboard
 * handling stay private.
 */
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "app/frame/BaseViewController.h"
#include "core/http/TrellHTTPResult.h"
#include "feeds/comments/GroupCommentCell.h"
#include "kit/foundation/Value.h"
#include "kit/ui/TableViewDataSource.h"
#include "kit/ui/TableViewDelegate.h"

namespace kit {
class Notification;
class Row;
class TableView;
}  // namespace kit
class GroupCell;
class GroupCommentBar;

// "圈子详情和评论": one circle post in full with its comments, paged from the server, and the
// comment bar under them. Opened from a feed row with the cached post, or by the post's id alone.
class GroupDetailVC : public BaseViewController, public kit::TableViewDataSource, public kit::TableViewDelegate {
 public:
  static constexpr const char* screenTitle = "圈子详情和评论";

  GroupDetailVC();

  // Moves the shared pointer in. When opened from a feed, the screen and the feed list point at
  // the same cached Row object.
  void setObj(std::shared_ptr<kit::Row> post) { obj_ = std::move(post); }
  // The post's row index in the feed it was opened from, as openDetail passes it; it stays 0 when
  // the screen is opened without a feed row.
  void setIds(std::size_t ids) { ids_ = ids; }
  // Holds the post id as text; openDetail passes the same value as the row's "id" field.
  void setGroupID(std::string groupID) { groupID_ = std::move(groupID); }
  const std::shared_ptr<kit::Row>& obj() const { return obj_; }
  const std::string& groupID() const { return groupID_; }
  const std::vector<std::shared_ptr<kit::Row>>& datalist() const { return datalist_; }
  const std::shared_ptr<kit::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<GroupCommentBar>& commentBar() const { return commentBar_; }
  const std::shared_ptr<GroupCell>& headerCell() const { return headerCell_; }

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;

  // Loads the post, then the first page of its comments.
  void getGroupDetail();
  void getCommentList();
  void toHeaderRereshing();
  void toFooterRereshing();

  int numberOfRowsInSection(kit::TableView& tableView, int section) override;
  std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& tableView,
                                                            const kit::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
  void scrollViewWillBeginDecelerating(kit::ScrollView& scrollView) override;

 private:
  void addTableWithComment();
  void headView();
  void showCachedComments();
  void applyCommentPage(const TrellHTTPResult& result);
  void keyboardWasShown(const kit::Notification& notification);
  void commentStored(const std::shared_ptr<kit::Row>& comment);
  void commentDeleted(const std::string& commentId);
  void openProfile(const std::string& easeName);

  std::shared_ptr<kit::Row> obj_;
  std::size_t ids_ = 0;
  std::string groupID_;
  // The comment rows behind the table, exposed read-only through datalist().
  std::vector<std::shared_ptr<kit::Row>> datalist_;
  GroupCommentCell::Layouts rowLayouts_;
  // The comment page counter, starting at 0.
  int pageindex_ = 0;
  std::shared_ptr<kit::TableView> tableView_;
  std::shared_ptr<GroupCell> headerCell_;
  std::shared_ptr<GroupCommentBar> commentBar_;
};
