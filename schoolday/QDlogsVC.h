#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/frame/BaseViewController.h"
#include "kit/foundation/Value.h"
#include "kit/ui/TableViewDataSource.h"
#include "kit/ui/TableViewDelegate.h"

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
  int pageindex() const { return pageindex_; }
  const kit::Value& datalist() const { return datalist_; }
  const std::shared_ptr<kit::TableView>& mTableView() const { return mTableView_; }

  void toHeaderRereshing();
  void toFooterRereshing();

  int numberOfRowsInSection(kit::TableView& tableView, int section) override;
  std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& tableView,
                                                            const kit::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;

 private:
  void getDatalist(int page);
  void applyPage(int page, const kit::Value& reply);

  std::string mDate_;
  int pageindex_ = 0;
  kit::Value datalist_ = kit::Value::array();
  std::shared_ptr<kit::TableView> mTableView_;
  // Only the newest request's reply is applied: a pull-down supersedes a pending load-more.
  std::uint64_t currentRequest_ = 0;
};
