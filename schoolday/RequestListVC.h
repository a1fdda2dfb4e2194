#pragma once

#include <memory>
#include <vector>

#include "app/frame/BaseViewController.h"
#include "core/api/PmrApi.h"
#include "kit/foundation/Value.h"
#include "kit/ui/TableViewDataSource.h"
#include "kit/ui/TableViewDelegate.h"
#include "schoolday/PagedLoad.h"
#include "schoolday/RequestCard.h"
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
  const std::vector<kit::Value>& datalist() const { return datalist_; }
  int pageIndex() const { return paging_.pageIndex(); }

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
  virtual RequestCard cardOf(const kit::Value& record) const = 0;

  // withHud: the list owns the request, so the progress HUD covers it.
  void getDatalist(const PagedLoad::Ticket& ticket, bool withHud);
  const kit::Value& recordAt(const kit::IndexPath& indexPath) const;

 private:
  void applyPage(const PagedLoad::Ticket& ticket, const kit::Value& reply);
  const RequestCard::Layout& rowLayout(const kit::Value& record);

  std::shared_ptr<kit::TableView> mTableView_;
  std::vector<kit::Value> datalist_;
  RowLayoutCache<RequestCard::Layout> rowLayouts_;
  PagedLoad paging_;
};
