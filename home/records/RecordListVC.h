#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/frame/BaseViewController.h"
#include "core/api/PmrApi.h"
#include "home/records/RecordCell.h"
#include "kit/ui/TableViewDataSource.h"
#include "kit/ui/TableViewDelegate.h"
#include "widgets/PagedRecordList.h"

namespace kit {
class TableView;
}

// The common frame of the lists of a user's own records (letters, reminders): a table of cards
// page by page, reloaded from the first page at every appearance, each card with a delete button
// that asks first. Subclasses make the cards' cells, show records in them, name the requests and
// read their pages into `Record`s, each with its "id" as `id`. Made for the letters and the reminders, in its source.
template <typename Record>
class RecordListVC : public BaseViewController, public kit::TableViewDataSource, public kit::TableViewDelegate {
 public:
  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;

  const std::shared_ptr<kit::TableView>& mTableView() const { return mTableView_; }
  const std::vector<Record>& datalist() const { return records_->datalist(); }
  int pageIndex() const { return records_->pageIndex(); }
  // What the pull-down header and the auto-loading footer run.
  void toHeaderRereshing();
  void toFooterRereshing();

  int numberOfRowsInSection(kit::TableView& tableView, int section) override;
  std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& tableView,
                                                            const kit::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;

 protected:
  // `makeCell` makes the cell a card shows in, once for each cell the table reuses.
  explicit RecordListVC(std::function<std::shared_ptr<RecordCell>()> makeCell) : makeCell_(std::move(makeCell)) {}

  // Shows the record in a cell that makeCell made, as high as rowHeight answers: both read one
  // layout the subclass keeps.
  virtual void showRow(RecordCell& cell, const Record& record, int row) = 0;
  virtual double rowHeight(const Record& record, int row) = 0;
  virtual PmrApi::Call pageCall(int page) const = 0;
  // The records of a page's reply, read by the list's API.
  virtual std::vector<Record> readPage(const kit::Value& reply) const = 0;
  virtual PmrApi::Call deleteCall(const std::string& id) const = 0;
  virtual std::string deleteQuestion() const = 0;
  // The toast after a record is deleted.
  virtual std::string deletedText(const kit::Value& reply) const = 0;
  // What the screen adds to the table (header, bar items); the table exists by then.
  virtual void decorate() {}

  // The delete button of a row: asks, then deletes.
  void clickDelete(int row);

 private:
  void showGrawView();
  void deleteRecord(const std::string& id);

  std::function<std::shared_ptr<RecordCell>()> makeCell_;
  std::shared_ptr<kit::TableView> mTableView_;
  std::shared_ptr<PagedRecordList<Record>> records_;
};
