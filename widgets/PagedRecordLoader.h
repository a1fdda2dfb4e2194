#pragma once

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

// The loading of a user's own records from the server, page by page (counted from 1), behind a
// table with a pull-down header and an auto-loading footer. Only the newest request's reply counts,
// a page that fails to load is asked again by the next load more, and no load more runs while a
// reload is pending. What the pages hold is the subclass's to keep. Make it with std::make_shared.
class PagedRecordLoader : public std::enable_shared_from_this<PagedRecordLoader> {
 public:
  using PageCall = std::function<PmrApi::Call(int page)>;

  virtual ~PagedRecordLoader() = default;
  PagedRecordLoader(const PagedRecordLoader&) = delete;
  PagedRecordLoader& operator=(const PagedRecordLoader&) = delete;

  // Installs the pull-down header on the table.
  void attach();
  // The first page again; `owner` gets the progress HUD while it loads (nullptr: none).
  void reload(RequestOwner owner);
  // The page after the last one that arrived.
  void loadMore();

  // The last page that arrived, counted from 0.
  int pageIndex() const { return paging_.pageIndex(); }

 protected:
  PagedRecordLoader(std::shared_ptr<kit::TableView> table, PageCall pageCall);

  // A first page's reply came: the old records go, whether or not it succeeded.
  virtual void clearRecords() = 0;
  // A page's successful reply, whose records follow those kept.
  virtual void appendPage(const kit::Value& reply) = 0;

 private:
  void getDatalist(const PagedLoad::Ticket& ticket, RequestOwner owner);
  void applyPage(const PagedLoad::Ticket& ticket, const TrellHTTPResult& result);

  std::weak_ptr<kit::TableView> table_;
  PageCall pageCall_;
  PagedLoad paging_;
};
