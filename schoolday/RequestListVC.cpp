/*
 * Drives a paged list of request records, where the subclass supplies the request for each page
 * (pageCall) and the card for each record (cardOf). viewDidLoad builds the table and asks for the
 * first page under the HUD. The pull-down header reloads from the start. The footer is installed
 * only while the reply's total says more pages remain, and it asks PagedLoad for the next ticket.
 * Every reply returns through applyPage, which drops stale tickets, clears the records on page 0
 * and appends the page's "data" array. Heights and cells both come from rowLayout's per-record
 * cache.
 */
#include "schoolday/RequestListVC.h"

#include <cstdlib>
#include <string>

#include "core/api/PmrRequest.h"
#include "core/helpers/FuncPublic.h"
#include "kit/foundation/Device.h"
#include "kit/foundation/WeakSelf.h"
#include "kit/gfx/Image.h"
#include "kit/ui/BarButtonItem.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/RefreshFooter.h"
#include "kit/ui/RefreshHeader.h"
#include "kit/ui/TableView.h"
#include "kit/ui/TableViewCell.h"
#include "schoolday/RequestForm.h"
#include "widgets/RowCell.h"
#include "widgets/RowRevision.h"

namespace {

// Registered in showGrawView and dequeued in cellForRowAtIndexPath; the two uses must stay
// identical.
constexpr const char* kRequestCellIdentifier = "Cell";

}  // namespace

void RequestListVC::viewDidLoad() {
  BaseViewController::viewDidLoad();
  showGrawView();
  // The first load starts from a fresh ticket and covers the screen with the HUD.
  getDatalist(paging_.reload(), true);
}

void RequestListVC::showGrawView() {
  // The table receives only weak_ptrs to the screen as data source and delegate, and the refresh
  // header receives a weakly bound callback.
  const auto self = kit::sharedSelf(this);
  navigationItem()->setRightBarButtonItem(kit::BarButtonItem::withImage(
      kit::Image::named("icon_addtie"), kit::BarButtonItemStyle::plain, self, &RequestListVC::clickAdd));
  mTableView_ = std::make_shared<kit::TableView>(
      kit::Rect{0, 0, kit::Device::screenWidth(), kit::Device::screenHeight() - 64}, kit::TableViewStyle::plain);
  mTableView_->setDataSource(std::weak_ptr<kit::TableViewDataSource>(self));
  mTableView_->setDelegate(std::weak_ptr<kit::TableViewDelegate>(self));
  mTableView_->setBackgroundColor(request_form::background);
  mTableView_->setSeparatorStyle(kit::TableViewCellSeparatorStyle::none);
  mTableView_->setTableFooterView(std::make_shared<kit::View>());
  mTableView_->registerCellClass<kit::TableViewCell>(kRequestCellIdentifier);
  // Only the header is installed here; applyPage adds the footer once a reply shows another page
  // exists.
  kit::RefreshHeader::install(*mTableView_, kit::bindWeak(self, &RequestListVC::toHeaderRereshing));
  view()->addSubview(mTableView_);
}

// On the router's road the screen below is not the form: popping still goes back to it.
void RequestListVC::clickAdd() { navigationController()->popViewController(true); }

// A pull-down starts over from a fresh ticket without the HUD.
void RequestListVC::toHeaderRereshing() { getDatalist(paging_.reload(), false); }

// When PagedLoad hands out no ticket, the footer's spinner is stopped at once so it does not keep
// spinning.
void RequestListVC::toFooterRereshing() {
  if (const auto ticket = paging_.loadMore()) {
    getDatalist(*ticket, false);
  } else if (auto footer = kit::RefreshFooter::of(*mTableView_)) {
    footer->endRefreshing();
  }
}

// Tickets count pages from 0 and the server counts from 1, so ticket index 0 requests pageCall(1).
// The callback holds a weak pointer, so the reply of a closed screen is dropped. It also holds a
// copy of the ticket, so applyPage can test whether the reply is still current.
void RequestListVC::getDatalist(const PagedLoad::Ticket& ticket, bool withHud) {
  const auto weak = kit::weakSelf(this);
  const RequestOwner owner = withHud ? RequestOwner(kit::sharedSelf(this)) : RequestOwner(nullptr);
  PmrRequest::postUrl(pageCall(ticket.pageIndex + 1), owner,
                      [weak, ticket](const kit::Value& reply, const auto&, const auto&) {
                        if (const auto list = weak.lock()) list->applyPage(ticket, reply);
                      });
}

void RequestListVC::applyPage(const PagedLoad::Ticket& ticket, const kit::Value& reply) {
  if (!paging_.isCurrent(ticket)) return;  // a pull-down came after it
  // Both spinners stop before success is checked, so a failed load ends them too.
  if (auto header = kit::RefreshHeader::of(*mTableView_)) header->endRefreshing();
  if (auto footer = kit::RefreshFooter::of(*mTableView_)) footer->endRefreshing();
  // A first page empties the list even when the reply fails, and the reloadData below then shows
  // the empty table.
  if (ticket.pageIndex == 0) datalist_.clear();
  const bool succeeded = PmrRequest::isOK(reply, mTableView_);
  // PagedLoad is told the outcome on failure as well as on success.
  paging_.finish(ticket, succeeded);
  if (!succeeded) {
    mTableView_->reloadData();
    return;
  }
  for (const auto& record : FuncPublic::objToArray(reply.value("data", kit::Value()))) datalist_.push_back(record);
  mTableView_->reloadData();
  // A missing or non-numeric "total" becomes 0, which leaves no footer. It is compared with
  // pageIndex + 1, the 1-based page just loaded: with total 3, page index 1 installs the footer (2
  // < 3), and page index 2 marks no more data.
  const auto total = std::atoll(FuncPublic::objTostr(reply.value("total", kit::Value())).c_str());
  if (ticket.pageIndex + 1 < total) {
    kit::RefreshFooter::install(*mTableView_, kit::bindWeak(kit::sharedSelf(this), &RequestListVC::toFooterRereshing));
  } else if (auto footer = kit::RefreshFooter::of(*mTableView_)) {
    footer->endRefreshingWithNoMoreData();
  }
}

// at() throws on a row past the records instead of reading outside them.
const kit::Value& RequestListVC::recordAt(const kit::IndexPath& indexPath) const {
  return datalist_.at(static_cast<std::size_t>(indexPath.row));
}

int RequestListVC::numberOfRowsInSection(kit::TableView&, int) { return static_cast<int>(datalist_.size()); }

std::shared_ptr<kit::TableViewCell> RequestListVC::cellForRowAtIndexPath(kit::TableView& tableView,
                                                                         const kit::IndexPath& indexPath) {
  auto cell = tableView.dequeueReusableCell(kRequestCellIdentifier);
  cell->setSelectionStyle(kit::TableViewCellSelectionStyle::none);
  const kit::Value& record = recordAt(indexPath);
  // The layout comes from the cache first, and the card is built into it.
  showRowInCell(*cell, cardOf(record).build(rowLayout(record)));
  return cell;
}

// This uses the same cached layout as the cell, so the row height and the card always agree.
double RequestListVC::heightForRowAtIndexPath(kit::TableView&, const kit::IndexPath& indexPath) {
  return rowLayout(recordAt(indexPath)).height;
}

// The key combines the record's id with a RowRevision of the whole record, plus the screen width.
// The lambda lays the card out at that width. The returned reference points into rowLayouts_.
const RequestCard::Layout& RequestListVC::rowLayout(const kit::Value& record) {
  const double width = kit::Device::screenWidth();
  return rowLayouts_.layout(FuncPublic::objTostr(record.value("id", kit::Value())), RowRevision().add(record).value(),
                            width, [&] { return cardOf(record).layout(width); });
}
