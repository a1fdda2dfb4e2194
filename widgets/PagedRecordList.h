#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "core/api/PmrApi.h"
#include "core/api/RequestOwner.h"
#include "core/http/TrellHTTPResult.h"
#include "kit/foundation/Value.h"
#include "widgets/PagedLoad.h"

namespace kit {
class TableView;
}

// A user's own records from the server, page by page (counted from 1), behind a table with a
// pull-down header and an auto-loading footer. Only the newest request's reply counts, a page that
// fails to load is asked again by the next load more, and no load more runs while a reload is
// pending. Make it with std::make_shared.
class PagedRecordList : public std::enable_shared_from_this<PagedRecordList> {
 public:
  using PageCall = std::function<PmrApi::Call(int page)>;

  PagedRecordList(std::shared_ptr<kit::TableView> table, PageCall pageCall);

  // Installs the pull-down header on the table.
  void attach();
  // The first page again; `owner` gets the progress HUD while it loads (nullptr: none).
  void reload(RequestOwner owner);
  // The page after the last one that arrived.
  void loadMore();

  const kit::Value& datalist() const { return datalist_; }
  std::size_t count() const { return datalist_.size(); }
  const kit::Value& at(std::size_t row) const { return datalist_.at(row); }
  // The last page that arrived, counted from 0.
  int pageIndex() const { return paging_.pageIndex(); }
  // Drops the record of that "id", wherever it shows now.
  void removeRecord(const kit::Value& id);

 private:
  void getDatalist(const PagedLoad::Ticket& ticket, RequestOwner owner);
  void applyPage(const PagedLoad::Ticket& ticket, const TrellHTTPResult& result);

  std::weak_ptr<kit::TableView> table_;
  PageCall pageCall_;
  kit::Value datalist_ = kit::Value::array();
  PagedLoad paging_;
};
