/*
 * Lists the attendance-card swipes for mDate_ in a table. Paging, fetching and parsing go through
 * a PagedRecordList, which gets the table, a request builder per page and SchooldayApi::cardLog as
 * the parser. The screen is the table's data source and delegate: it forwards the row count and
 * each row to that list. A pull-down reloads from the first page.
 */
#include "schoolday/attendance/QDlogsVC.h"

#include <vector>

#include "kit/foundation/Device.h"
#include "kit/foundation/WeakSelf.h"
#include "kit/ui/RefreshFooter.h"
#include "kit/ui/RefreshHeader.h"
#include "kit/ui/TableView.h"
#include "kit/ui/TableViewCell.h"
#include "schoolday/SchooldayApi.h"
#include "schoolday/attendance/CardLogCell.h"
#include "widgets/PagedRecordList.h"

namespace {

constexpr const char* kCellIdentifier = "Cell";

}  // namespace

QDlogsVC::QDlogsVC() { setTitle("刷卡记录"); }

void QDlogsVC::viewDidLoad() {
  BaseViewController::viewDidLoad();
  mTableView_ = std::make_shared<kit::TableView>(
      kit::Rect{0, 0, kit::Device::screenWidth(), kit::Device::screenHeight() - 64}, kit::TableViewStyle::plain);
  auto self = kit::sharedSelf(this);
  mTableView_->setDataSource(std::weak_ptr<kit::TableViewDataSource>(self));
  mTableView_->setDelegate(std::weak_ptr<kit::TableViewDelegate>(self));
  mTableView_->setTableFooterView(std::make_shared<kit::View>());
  mTableView_->registerCellClass<CardLogCell>(kCellIdentifier);
  // The service counts this list's pages from 0.
  logs_ = std::make_shared<PagedRecordList<CardLogEntry>>(
      mTableView_, [date = mDate_](int page) { return SchooldayApi::signLogs(date, page - 1); },
      &SchooldayApi::cardLog);
  view()->addSubview(mTableView_);
  kit::RefreshHeader::install(*mTableView_, kit::bindWeak(self, &QDlogsVC::toHeaderRereshing));
  logs_->reload(self);
}

// Before viewDidLoad there is no list, so these answer 0 and an empty vector.
int QDlogsVC::pageindex() const { return logs_ ? logs_->pageIndex() : 0; }

std::vector<CardLogEntry> QDlogsVC::datalist() const { return logs_ ? logs_->datalist() : std::vector<CardLogEntry>{}; }

void QDlogsVC::toHeaderRereshing() {
  // The first page again; a load-more still on its way is dropped when it lands.
  if (auto footer = kit::RefreshFooter::of(*mTableView_)) footer->endRefreshing();
  logs_->reload(kit::sharedSelf(this));
}

int QDlogsVC::numberOfRowsInSection(kit::TableView&, int) { return static_cast<int>(logs_->count()); }

std::shared_ptr<kit::TableViewCell> QDlogsVC::cellForRowAtIndexPath(kit::TableView& tableView,
                                                                    const kit::IndexPath& indexPath) {
  auto cell = std::static_pointer_cast<CardLogCell>(tableView.dequeueReusableCell(kCellIdentifier));
  cell->show(logs_->at(static_cast<std::size_t>(indexPath.row)));
  return cell;
}

double QDlogsVC::heightForRowAtIndexPath(kit::TableView&, const kit::IndexPath&) { return CardLogCell::rowHeight(); }

void QDlogsVC::didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) {
  // Rows open nothing; a tap only flashes the selection.
  tableView.deselectRowAtIndexPath(indexPath, true);
}
