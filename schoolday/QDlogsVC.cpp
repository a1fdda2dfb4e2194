#include "schoolday/QDlogsVC.h"

#include <cstdlib>
#include <vector>

#include "core/api/PmrRequest.h"
#include "core/helpers/FuncPublic.h"
#include "kit/foundation/Device.h"
#include "kit/foundation/WeakSelf.h"
#include "kit/ui/RefreshFooter.h"
#include "kit/ui/RefreshHeader.h"
#include "kit/ui/TableView.h"
#include "kit/ui/TableViewCell.h"
#include "schoolday/SchooldayApi.h"

namespace {

constexpr const char* kCellIdentifier = "Cell";

double rowHeight() { return kit::Device::screenWidth() * 0.65; }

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
  mTableView_->registerCellClass<kit::TableViewCell>(kCellIdentifier);
  kit::RefreshHeader::install(*mTableView_, kit::bindWeak(self, &QDlogsVC::toHeaderRereshing));
  view()->addSubview(mTableView_);
  getDatalist(0);
}

void QDlogsVC::toHeaderRereshing() {
  // The first page again; a load-more still on its way is dropped when it lands.
  if (auto footer = kit::RefreshFooter::of(*mTableView_)) footer->endRefreshing();
  getDatalist(0);
}

void QDlogsVC::toFooterRereshing() { getDatalist(pageindex_ + 1); }

void QDlogsVC::getDatalist(int page) {
  const std::uint64_t request = ++currentRequest_;
  auto weak = kit::weakSelf(this);
  PmrRequest::postUrl(SchooldayApi::signLogs(mDate_, page), kit::sharedSelf(this),
                      [weak, page, request](const kit::Value& reply, const auto&, const auto&) {
                        auto screen = weak.lock();
                        if (!screen || request != screen->currentRequest_) return;  // superseded
                        screen->applyPage(page, reply);
                      });
}

void QDlogsVC::applyPage(int page, const kit::Value& reply) {
  if (auto header = kit::RefreshHeader::of(*mTableView_)) header->endRefreshing();
  if (auto footer = kit::RefreshFooter::of(*mTableView_)) footer->endRefreshing();
  if (page == 0) datalist_ = kit::Value::array();
  // A failed page leaves the page where it was, so the next load-more asks for it again.
  if (!PmrRequest::isOK(reply, mTableView_)) {
    mTableView_->reloadData();
    return;
  }
  pageindex_ = page;
  for (const auto& entry : FuncPublic::objToArray(reply.value("data", kit::Value()))) datalist_.push_back(entry);
  mTableView_->reloadData();
  const auto total = std::atoll(FuncPublic::objTostr(reply.value("total", kit::Value())).c_str());
  if (page + 1 < total) {
    kit::RefreshFooter::install(*mTableView_, kit::bindWeak(this, &QDlogsVC::toFooterRereshing));
  } else if (auto footer = kit::RefreshFooter::of(*mTableView_)) {
    footer->endRefreshingWithNoMoreData();
  }
}

int QDlogsVC::numberOfRowsInSection(kit::TableView&, int) { return static_cast<int>(datalist_.size()); }

std::shared_ptr<kit::TableViewCell> QDlogsVC::cellForRowAtIndexPath(kit::TableView& tableView,
                                                                    const kit::IndexPath& indexPath) {
  auto cell = tableView.dequeueReusableCell(kCellIdentifier);
  cell->setBackgroundColor(kit::Color::clearColor());
  cell->setSelectionStyle(kit::TableViewCellSelectionStyle::none);
  const auto& content = cell->contentView();
  content->setBackgroundColor(kit::Color::clearColor());
  for (const auto& subview : std::vector(content->subviews())) subview->removeFromSuperview();

  const double width = kit::Device::screenWidth();
  const kit::Value entry = FuncPublic::objToDic(datalist_.at(static_cast<std::size_t>(indexPath.row)));
  FuncPublic::createLabel(content, FuncPublic::objTostr(entry.value("do_time", kit::Value())), {15, 0, width - 30, 30},
                          13, false, kit::TextAlignment::left, 1, 0, kit::Color::grayColor());
  FuncPublic::createLabel(content, FuncPublic::objTostr(entry.value("card_no", kit::Value())), {15, 0, width - 30, 30},
                          13, false, kit::TextAlignment::right, 1, 0, kit::Color::grayColor());
  FuncPublic::createImagePath(content, FuncPublic::objTostr(entry.value("pic", kit::Value())), "_placeholder",
                              {15, 30, width - 30, rowHeight() - 40}, false);
  return cell;
}

double QDlogsVC::heightForRowAtIndexPath(kit::TableView&, const kit::IndexPath&) { return rowHeight(); }

void QDlogsVC::didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
}
