#include "widgets/PagedRecordList.h"

#include <cstdlib>
#include <utility>

#include "core/api/PmrRequest.h"
#include "core/helpers/FuncPublic.h"
#include "kit/foundation/WeakSelf.h"
#include "kit/ui/RefreshFooter.h"
#include "kit/ui/RefreshHeader.h"
#include "kit/ui/TableView.h"

PagedRecordList::PagedRecordList(std::shared_ptr<kit::TableView> table, PageCall pageCall)
    : table_(std::move(table)), pageCall_(std::move(pageCall)) {}

void PagedRecordList::attach() {
  if (auto table = table_.lock()) {
    std::weak_ptr<PagedRecordList> weak = weak_from_this();
    kit::RefreshHeader::install(*table, [weak] {
      if (auto list = weak.lock()) list->reload(nullptr);
    });
  }
}

void PagedRecordList::reload(RequestOwner owner) {
  pageIndex_ = 0;
  getDatalist(std::move(owner));
}

void PagedRecordList::loadMore() {
  ++pageIndex_;
  getDatalist(nullptr);
}

void PagedRecordList::removeRecord(const kit::Value& id) {
  const std::string wanted = FuncPublic::objTostr(id);
  for (auto row = datalist_.begin(); row != datalist_.end(); ++row) {
    if (FuncPublic::objTostr(row->value("id", kit::Value())) == wanted) {
      datalist_.erase(row);
      return;
    }
  }
}

void PagedRecordList::getDatalist(RequestOwner owner) {
  const int page = pageIndex_;
  const std::uint64_t request = ++currentRequest_;
  std::weak_ptr<PagedRecordList> weak = weak_from_this();
  PmrRequest::postUrl(pageCall_(page + 1), std::move(owner),
                      [weak, page, request](const kit::Value& reply, const auto&, const auto&) {
                        auto list = weak.lock();
                        // A pull down, load more or appearance since has made this reply stale.
                        if (!list || request != list->currentRequest_) return;
                        list->applyPage(page, reply);
                      });
}

void PagedRecordList::applyPage(int page, const kit::Value& reply) {
  auto table = table_.lock();
  if (!table) return;
  if (auto header = kit::RefreshHeader::of(*table)) header->endRefreshing();
  if (auto footer = kit::RefreshFooter::of(*table)) footer->endRefreshing();
  if (page == 0) datalist_ = kit::Value::array();
  if (!PmrRequest::isOK(reply, table)) {
    // The next load more asks the failed page again rather than skip it.
    if (page > 0) pageIndex_ = page - 1;
    table->reloadData();
    return;
  }
  for (const auto& row : FuncPublic::objToArray(reply.value("data", kit::Value()))) datalist_.push_back(row);
  table->reloadData();
  const auto total = std::atoll(FuncPublic::objTostr(reply.value("total", kit::Value())).c_str());
  if (page + 1 < total) {
    std::weak_ptr<PagedRecordList> weak = weak_from_this();
    kit::RefreshFooter::install(*table, [weak] {
      if (auto list = weak.lock()) list->loadMore();
    });
  } else if (auto footer = kit::RefreshFooter::of(*table)) {
    footer->endRefreshingWithNoMoreData();
  }
}
