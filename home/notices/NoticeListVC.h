#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/frame/BaseViewController.h"
#include "core/http/TrellHTTPResult.h"
#include "home/notices/NoticeModel.h"
#include "home/notices/NoticeRow.h"
#include "kit/ui/TableViewDataSource.h"
#include "kit/ui/TableViewDelegate.h"
#include "widgets/RowLayoutCache.h"

namespace kit {
class TableView;
}

// "园区通知": the school notices, the cached ones at once, then the server's pages.
class NoticeListVC : public BaseViewController, public kit::TableViewDataSource, public kit::TableViewDelegate {
 public:
  NoticeListVC();

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;

  const std::shared_ptr<kit::TableView>& mTableView() const { return mTableView_; }
  const std::vector<NoticeModel>& datalist() const { return datalist_; }
  int pageIndex() const { return pageIndex_; }

  int numberOfRowsInSection(kit::TableView& tableView, int section) override;
  std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& tableView,
                                                            const kit::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;

 private:
  void showGrawView();
  void localDatalist();
  // withHud: the progress HUD covers the list while the page loads.
  void getDatalist(bool withHud);
  void toHeaderRereshing();
  void toFooterRereshing();
  void applyPage(int page, const TrellHTTPResult& result);
  void markRead(const NoticeModel& notice);
  const NoticeRow::Layout& rowLayout(const NoticeModel& notice);

  std::shared_ptr<kit::TableView> mTableView_;
  std::vector<NoticeModel> datalist_;
  RowLayoutCache<NoticeRow::Layout> rowLayouts_;
  int pageIndex_ = 0;
  // Only the newest request's reply is applied: a pull down or load more supersedes the one before.
  std::uint64_t currentRequest_ = 0;
};
