#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "app/frame/BaseViewController.h"
#include "feeds/comments/GroupCommentCell.h"
#include "kit/ui/TableViewDataSource.h"
#include "kit/ui/TableViewDelegate.h"

namespace kit {
class Notification;
class Row;
class TableView;
}  // namespace kit
class GroupCommentBar;
class GrowCell;

// "详情和评论": one growth record drawn by its cell, its cached comments oldest first and the
// comment bar under them. Opened from a feed row with the cached record, or by the record's id
// alone (the album, a system message), when the record is asked for once.
class GrowDetailVC : public BaseViewController, public kit::TableViewDataSource, public kit::TableViewDelegate {
 public:
  static constexpr const char* screenTitle = "详情和评论";
  // The opening modes, passed on to the header cell.
  static constexpr int fromFeed = 1;
  static constexpr int fromElsewhere = 2;

  GrowDetailVC();

  void setObj(std::shared_ptr<kit::Row> record) { obj_ = std::move(record); }
  void setGrow_id(std::string recordId) { grow_id_ = std::move(recordId); }
  void setIds(std::size_t ids) { ids_ = ids; }
  void setFlag(int flag) { flag_ = flag; }
  const std::shared_ptr<kit::Row>& obj() const { return obj_; }
  const std::string& grow_id() const { return grow_id_; }
  int flag() const { return flag_; }
  const std::vector<std::shared_ptr<kit::Row>>& datalist() const { return datalist_; }
  const std::shared_ptr<kit::TableView>& mTableView() const { return mTableView_; }
  const std::shared_ptr<GroupCommentBar>& commentBar() const { return commentBar_; }
  const std::shared_ptr<GrowCell>& headerCell() const { return headerCell_; }

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;

  // The header at once from the given record, or the record asked for by its id.
  void getDetailData();

  int numberOfRowsInSection(kit::TableView& tableView, int section) override;
  std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& tableView,
                                                            const kit::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
  void scrollViewWillBeginDecelerating(kit::ScrollView& scrollView) override;

 private:
  void showGrawView();
  void showLocalData();
  void headView();
  void commentStored(const std::shared_ptr<kit::Row>& comment);
  void commentDeleted(const std::string& commentId);
  void openProfile(const std::string& easeName);

  std::shared_ptr<kit::Row> obj_;
  std::string grow_id_;
  std::size_t ids_ = 0;
  int flag_ = fromElsewhere;
  std::vector<std::shared_ptr<kit::Row>> datalist_;
  GroupCommentCell::Layouts rowLayouts_;
  std::shared_ptr<kit::TableView> mTableView_;
  std::shared_ptr<GrowCell> headerCell_;
  std::shared_ptr<GroupCommentBar> commentBar_;
};
