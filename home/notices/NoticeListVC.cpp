/*
 * Shows the school notices in a table, first up to ten cached rows, then the server's pages: page
 * 0 on load and on pull down, the next page on load more. Every reply passes through applyPage,
 * which replaces the rows for page 0 or appends them, and installs or ends the load-more footer. A
 * request counter drops any reply a newer request has superseded. Row frames and heights come from
 * NoticeRow and are cached per notice id, title revision and width. Tapping a row opens the notice
 * in the web viewer and, if it is unread, posts a read mark that updates the shared store row.
 */
#include "home/notices/NoticeListVC.h"

#include <optional>
#include <string>

#include "core/api/PmrRequest.h"
#include "core/helpers/FuncPublic.h"
#include "home/HomeApi.h"
#include "home/notices/NoticeCell.h"
#include "home/web/WebViewVC.h"
#include "kit/foundation/Device.h"
#include "kit/foundation/WeakSelf.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/RefreshFooter.h"
#include "kit/ui/RefreshHeader.h"
#include "kit/ui/TableView.h"
#include "kit/ui/TableViewCell.h"

namespace {

constexpr const char* kCellIdentifier = "Cell";
constexpr std::size_t kCachedRowsShown = 10;

}  // namespace

NoticeListVC::NoticeListVC() { setTitle("园区通知"); }

void NoticeListVC::viewDidLoad() {
  BaseViewController::viewDidLoad();
  showGrawView();
  localDatalist();
  getDatalist(datalist_.empty());  // cached rows already show: no HUD over them
}

void NoticeListVC::viewDidAppear(bool animated) {
  BaseViewController::viewDidAppear(animated);
  mTableView_->reloadData();  // a notice read meanwhile shows as read
}

void NoticeListVC::showGrawView() {
  mTableView_ = std::make_shared<kit::TableView>(
      kit::Rect{0, 0, kit::Device::screenWidth(), kit::Device::screenHeight() - 64}, kit::TableViewStyle::plain);
  auto self = kit::sharedSelf(this);
  mTableView_->setDataSource(std::weak_ptr<kit::TableViewDataSource>(self));
  mTableView_->setDelegate(std::weak_ptr<kit::TableViewDelegate>(self));
  mTableView_->setTableFooterView(std::make_shared<kit::View>());
  mTableView_->setSeparatorStyle(kit::TableViewCellSeparatorStyle::none);
  mTableView_->registerCellClass<NoticeCell>(kCellIdentifier);
  kit::RefreshHeader::install(*mTableView_, kit::bindWeak(self, &NoticeListVC::toHeaderRereshing));
  view()->addSubview(mTableView_);
}

void NoticeListVC::localDatalist() {
  // Cached rows are shown only while the list is on its first page.
  if (pageIndex_ != 0) return;
  datalist_ = NoticeModel::cachedNotices(kCachedRowsShown);
  mTableView_->reloadData();
}

void NoticeListVC::getDatalist(bool withHud) {
  // The page and the request number are captured when the request is sent, because pageIndex_ and
  // currentRequest_ can move on before the reply arrives.
  const int page = pageIndex_;
  const std::uint64_t request = ++currentRequest_;
  auto weak = kit::weakSelf(this);
  RequestOwner owner = withHud ? RequestOwner(kit::sharedSelf(this)) : RequestOwner(nullptr);
  // The server counts pages from 1 and the list counts from 0.
  PmrRequest::postUrl(HomeApi::noticeLists(page + 1), owner, [weak, page, request](const TrellHTTPResult& result) {
    auto list = weak.lock();
    if (!list || request != list->currentRequest_) return;  // superseded
    list->applyPage(page, result);
  });
}

void NoticeListVC::applyPage(int page, const TrellHTTPResult& result) {
  if (auto header = kit::RefreshHeader::of(*mTableView_)) header->endRefreshing();
  if (auto footer = kit::RefreshFooter::of(*mTableView_)) footer->endRefreshing();
  // A failed page keeps the rows that show (cached ones too, when offline) and says why over an
  // empty list only, elsewhere in a toast; the next load more asks the same page again.
  if (!PmrRequest::isOK(result, datalist_.empty() ? mTableView_ : nullptr)) {
    // For example, a failed page 2 leaves pageIndex_ at 1, and the next toFooterRereshing raises
    // it back to 2.
    if (page > 0) pageIndex_ = page - 1;
    mTableView_->reloadData();
    return;
  }
  const NoticePage notices = HomeApi::noticePage(result->body, page == 0);
  // The list is cleared only after a good reply, so the old rows stay on screen until the new
  // first page replaces them.
  if (page == 0) datalist_.clear();
  datalist_.insert(datalist_.end(), notices.notices.begin(), notices.notices.end());
  mTableView_->reloadData();
  // total counts pages: with a total of 3, pages 0 and 1 keep the footer, and page 2 ends it with
  // no more data.
  if (page + 1 < notices.total) {
    kit::RefreshFooter::install(*mTableView_, kit::bindWeak(this, &NoticeListVC::toFooterRereshing));
  } else if (auto footer = kit::RefreshFooter::of(*mTableView_)) {
    footer->endRefreshingWithNoMoreData();
  }
}

void NoticeListVC::toHeaderRereshing() {
  pageIndex_ = 0;
  getDatalist(false);
}

void NoticeListVC::toFooterRereshing() {
  ++pageIndex_;
  getDatalist(false);
}

int NoticeListVC::numberOfRowsInSection(kit::TableView&, int) { return static_cast<int>(datalist_.size()); }

std::shared_ptr<kit::TableViewCell> NoticeListVC::cellForRowAtIndexPath(kit::TableView& tableView,
                                                                        const kit::IndexPath& indexPath) {
  // The cast holds because NoticeCell is the only class registered under kCellIdentifier.
  auto cell = std::static_pointer_cast<NoticeCell>(tableView.dequeueReusableCell(kCellIdentifier));
  const NoticeModel& notice = datalist_.at(static_cast<std::size_t>(indexPath.row));
  cell->show(notice, rowLayout(notice), FuncPublic::today());
  return cell;
}

double NoticeListVC::heightForRowAtIndexPath(kit::TableView&, const kit::IndexPath& indexPath) {
  return rowLayout(datalist_.at(static_cast<std::size_t>(indexPath.row))).height;
}

const NoticeRow::Layout& NoticeListVC::rowLayout(const NoticeModel& notice) {
  const double width = kit::Device::screenWidth();
  // The cached layout is returned while the id, the title revision and the width all match;
  // otherwise the lambda measures the row again. The reference points into rowLayouts_.
  return rowLayouts_.layout(std::to_string(notice.id()), NoticeRow::revision(notice), width,
                            [&] { return NoticeRow::layout(notice, width); });
}

void NoticeListVC::didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  // A copy of the handle, which shares the same store row as the list's entry.
  const NoticeModel notice = datalist_.at(static_cast<std::size_t>(indexPath.row));
  auto viewer = std::make_shared<WebViewVC>();
  viewer->setFlag(WebViewVC::notice);
  viewer->setTitle("园区通知");
  viewer->setObj(notice);
  navigationController()->pushViewController(viewer, true);
  // The viewer marks the notice read as its view loads; the list asks only if it has not.
  if (notice.is_read() != "1") markRead(notice);
}

void NoticeListVC::markRead(const NoticeModel& notice) {
  auto weak = kit::weakSelf(this);
  PmrRequest::postUrl(HomeApi::noticeRead(notice.id()), kit::sharedSelf(this),
                      [weak, notice](const TrellHTTPResult& result) {
                        if (!result) return;  // the row stays unread; the reply's state plays no part
                        // The list's entry shares this store row, so the reload shows the notice
                        // as read.
                        NoticeModel::isRead(notice);
                        if (auto list = weak.lock()) list->mTableView_->reloadData();
                      });
}
