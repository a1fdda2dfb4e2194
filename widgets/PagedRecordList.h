#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "widgets/PagedRecordLoader.h"

// The records of a paged list, each page read once into `Record`s by the reader of the API that
// answers it. Make it with std::make_shared.
template <typename Record>
class PagedRecordList final : public PagedRecordLoader {
 public:
  // The records of one page's reply, in the order it gives them.
  using PageReader = std::function<std::vector<Record>(const kit::Value& reply)>;

  PagedRecordList(std::shared_ptr<kit::TableView> table, PageCall pageCall, PageReader readPage)
      : PagedRecordLoader(std::move(table), std::move(pageCall)), readPage_(std::move(readPage)) {}

  const std::vector<Record>& datalist() const { return records_; }
  std::size_t count() const { return records_.size(); }
  const Record& at(std::size_t row) const { return records_.at(row); }
  // Drops the first record that `matches`, wherever it shows now.
  template <typename Matches>
  void removeRecord(Matches&& matches) {
    if (const auto found = std::ranges::find_if(records_, std::forward<Matches>(matches)); found != records_.end()) {
      records_.erase(found);
    }
  }

 private:
  void clearRecords() override { records_.clear(); }
  void appendPage(const kit::Value& reply) override {
    std::vector<Record> page = readPage_(reply);
    records_.insert(records_.end(), std::make_move_iterator(page.begin()), std::make_move_iterator(page.end()));
  }

  PageReader readPage_;
  std::vector<Record> records_;
};
