#include "widgets/PagedRecordLoader.h"

#include <cstdlib>
#include <utility>

#include "core/api/PmrRequest.h"
#include "core/helpers/FuncPublic.h"
#include "kit/ui/RefreshFooter.h"
#include "kit/ui/RefreshHeader.h"
#include "kit/ui/TableView.h"

PagedRecordLoader::PagedRecordLoader(std::shared_ptr<kit::TableView> table, PageCall pageCall)
    : table_(std::move(table)), pageCall_(std::move(pageCall)) {}

void PagedRecordLoader::attach() {
  if (auto table = table_.lock()) {
    std::weak_ptr<PagedRecordLoader> weak = weak_from_this();
    kit::RefreshHeader::install(*table, [weak] {
      if (auto list = weak.lock()) list->reload(nullptr);
    });
  }
}

void PagedRecordLoader::reload(RequestOwner owner) { getDatalist(paging_.reload(), std::move(owner)); }

void PagedRecordLoader::loadMore() {
  if (const auto ticket = paging_.loadMore()) {
    getDatalist(*ticket, nullptr);
  } else if (auto table = table_.lock()) {
    if (auto footer = kit::RefreshFooter::of(*table)) footer->endRefreshing();
  }
}

void PagedRecordLoader::getDatalist(const PagedLoad::Ticket& ticket, RequestOwner owner) {
  std::weak_ptr<PagedRecordLoader> weak = weak_from_this();
  PmrRequest::postUrl(pageCall_(ticket.pageIndex + 1), std::move(owner), [weak, ticket](const TrellHTTPResult& result) {
    if (auto list = weak.lock()) list->applyPage(ticket, result);
  });
}

void PagedRecordLoader::applyPage(const PagedLoad::Ticket& ticket, const TrellHTTPResult& result) {
  // A pull down, load more or appearance since has made this reply stale.
  if (!paging_.isCurrent(ticket)) return;
  auto table = table_.lock();
  if (!table) return;
  if (auto header = kit::RefreshHeader::of(*table)) header->endRefreshing();
  if (auto footer = kit::RefreshFooter::of(*table)) footer->endRefreshing();
  if (ticket.pageIndex == 0) clearRecords();
  const bool succeeded = PmrRequest::isOK(result, table);
  paging_.finish(ticket, succeeded);
  if (!succeeded) {
    table->reloadData();
    return;
  }
  const kit::Value& reply = result->body;
  appendPage(reply);
  table->reloadData();
  const auto total = std::atoll(FuncPublic::objTostr(reply.value("total", kit::Value())).c_str());
  if (ticket.pageIndex + 1 < total) {
    std::weak_ptr<PagedRecordLoader> weak = weak_from_this();
    kit::RefreshFooter::install(*table, [weak] {
      if (auto list = weak.lock()) list->loadMore();
    });
  } else if (auto footer = kit::RefreshFooter::of(*table)) {
    footer->endRefreshingWithNoMoreData();
  }
}
