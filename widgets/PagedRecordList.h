#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "core/api/PmrApi.h"
#include "core/api/RequestOwner.h"
#include "kit/foundation/Value.h"

namespace kit {
class TableView;
}

// A user's own records from the server, page by page (counted from 1), behind a table with a
// pull-down header and an auto-loading footer. Only the newest request's reply counts, and a page
// that fails to load is asked again by the next load more. Make it with std::make_shared.
class PagedRecordList : public std::enable_shared_from_this<PagedRecordList> {
 public:
  using PageCall = std::function<PmrApi::Call(int page)>;

  PagedRecordList(std::shared_ptr<kit::TableView> table, PageCall pageCall);

  // Installs the pull-down header on the table.
  void attach();
  // The first page again; `owner` gets the progress HUD while it loads (nullptr: none).
  void reload(RequestOwner owner);
  // The page after the last one asked for.
  void loadMore();

  const kit::Value& datalist() const { return datalist_; }
  std::size_t count() const { return datalist_.size(); }
  const kit::Value& at(std::size_t row) const { return datalist_.at(row); }
  // The page last asked for, counted from 0.
  int pageIndex() const { return pageIndex_; }
  // Drops the record of that "id", wherever it shows now.
  void removeRecord(const kit::Value& id);

 private:
  void getDatalist(RequestOwner owner);
  void applyPage(int page, const kit::Value& reply);

  std::weak_ptr<kit::TableView> table_;
  PageCall pageCall_;
  kit::Value datalist_ = kit::Value::array();
  int pageIndex_ = 0;
  std::uint64_t currentRequest_ = 0;
};
