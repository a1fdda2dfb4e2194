#pragma once

#include <memory>
#include <vector>

#include "app/frame/BaseViewController.h"
#include "core/api/PmrApi.h"
#include "kit/ui/TableViewDataSource.h"
#include "kit/ui/TableViewDelegate.h"
#include "schoolday/requests/RequestCard.h"
#include "schoolday/requests/RequestRecord.h"
#include "widgets/PagedRecordList.h"
#include "widgets/RowLayoutCache.h"

namespace kit {
class TableView;
}

// A page-numbered list of the parent's own requests (leave, proxy pick-up): a card per record,
// a pull-down that starts again and a footer that loads the next page.
class RequestListVC : public BaseViewController, public kit::TableViewDataSource, public kit::TableViewDelegate {
 public:
  void viewDidLoad() override;

  const std::shared_ptr<kit::TableView>& mTableView() const { return mTableView_; }
  const std::vector<RequestRecord>& datalist() const { return records_->datalist(); }
  int pageIndex() const { return records_->pageIndex(); }

  void showGrawView();
  void clickAdd();
  void toHeaderRereshing();
  void toFooterRereshing();

  int numberOfRowsInSection(kit::TableView& tableView, int section) override;
  std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& tableView,
                                                            const kit::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;

 protected:
  // The request of a page counted from 1.
  virtual PmrApi::Call pageCall(int page) const = 0;
  virtual RequestCard cardOf(const RequestRecord& record) const = 0;

  const RequestRecord& recordAt(const kit::IndexPath& indexPath) const;

 private:
  const RequestCard::Layout& rowLayout(const RequestRecord& record, const RequestCard& card);

  std::shared_ptr<kit::TableView> mTableView_;
  std::shared_ptr<PagedRecordList<RequestRecord>> records_;
  RowLayoutCache<RequestCard::Layout> rowLayouts_;
};
