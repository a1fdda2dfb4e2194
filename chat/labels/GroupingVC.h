/*
 * Declares the label list screen, which serves as its own table's data source and delegate.
 * `dataArray_` is the single source of the rows. It is replaced wholesale by `showCache` or by an
 * OK server reply, and shrinks by one after a confirmed delete. `messageLabel_` shows `emptyHint`
 * over the table whenever a load leaves that list empty.
 */
#pragma once

#include <memory>
#include <vector>

#include "app/frame/BaseViewController.h"
#include "chat/labels/GroupingCell.h"
#include "chat/labels/GroupingModel.h"
#include "core/http/TrellHTTPResult.h"
#include "kit/ui/TableViewDataSource.h"
#include "kit/ui/TableViewDelegate.h"

namespace kit {
class Label;
class TableView;
}  // namespace kit

// "我的分组": the user's friend labels with their member counts, cached first and then the
// server's; a row opens its label, a swipe deletes it, the add button makes a new one.
class GroupingVC : public BaseViewController, public kit::TableViewDataSource, public kit::TableViewDelegate {
 public:
  // Equal to the cell's height, so the cell's two half-height labels fill each row.
  static constexpr double rowHeight = GroupingCell::rowHeight;
  // The identifier registered with GroupingCell and used by every dequeue.
  static constexpr const char* cellIdentifier = "Cell";
  static constexpr const char* emptyHint = "暂未添加任何分组";

  GroupingVC();

  void viewDidLoad() override;

  // Public entry points: `showCache` reads the store, and `downloadLabelListData` starts a server
  // request whose reply is handled asynchronously.
  void showCache();
  void downloadLabelListData();
  void AddLabelAction();

  // Read-only views of the rows and widgets.
  const std::vector<GroupingModel>& dataArray() const { return dataArray_; }
  const std::shared_ptr<kit::TableView>& bgTableView() const { return bgTableView_; }
  const std::shared_ptr<kit::Label>& messageLabel() const { return messageLabel_; }

  int numberOfRowsInSection(kit::TableView& tableView, int section) override;
  std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& tableView,
                                                            const kit::IndexPath& indexPath) override;
  bool canEditRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
  void commitEditingStyle(kit::TableView& tableView, kit::TableViewCellEditingStyle style,
                          const kit::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
  std::string titleForDeleteConfirmationButtonForRowAtIndexPath(kit::TableView& tableView,
                                                                const kit::IndexPath& indexPath) override;

 private:
  void createView();
  // Handles every reply to the list request, whether missing, failed or OK.
  void labelListArrived(const TrellHTTPResult& result);
  // Called only after the server and the cache have both dropped the label.
  void labelDeleted(const std::string& labelId);

  // Row n of the table is element n of this vector.
  std::vector<GroupingModel> dataArray_;
  std::shared_ptr<kit::TableView> bgTableView_;
  std::shared_ptr<kit::Label> messageLabel_;
};
