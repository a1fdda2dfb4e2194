#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/frame/BaseViewController.h"
#include "kit/ui/TableViewDataSource.h"
#include "kit/ui/TableViewDelegate.h"
#include "schoolday/attendance/CardLogEntry.h"

template <typename Record>
class PagedRecordList;

namespace kit {
class TableView;
}

// "刷卡记录": the attendance-card swipes page by page, each with its time, card number and photo.
class QDlogsVC : public BaseViewController, public kit::TableViewDataSource, public kit::TableViewDelegate {
 public:
  QDlogsVC();

  void viewDidLoad() override;

  // The date text sent as "date": "yyyy-MM-dd" or "yyyy-M".
  void setMDate(std::string date) { mDate_ = std::move(date); }
  const std::string& mDate() const { return mDate_; }
  // The last page loaded, counted from 0.
  int pageindex() const;
  std::vector<CardLogEntry> datalist() const;
  const std::shared_ptr<kit::TableView>& mTableView() const { return mTableView_; }

  void toHeaderRereshing();

  int numberOfRowsInSection(kit::TableView& tableView, int section) override;
  std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& tableView,
                                                            const kit::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;

 private:
  std::string mDate_;
  std::shared_ptr<kit::TableView> mTableView_;
  std::shared_ptr<PagedRecordList<CardLogEntry>> logs_;
};
