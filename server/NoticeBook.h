#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "kit/foundation/Value.h"
#include "server/Notice.h"

namespace kit {
class LockedStore;
}

namespace school {

// One page of notices as the application lists them.
struct NoticePage {
  kit::Value rows = kit::Value::array();
  long long totalPages = 0;
};

// The school notices and their per-account read marks, in a data file of their own.
class NoticeBook {
 public:
  static constexpr int kPageSize = 10;

  static std::unique_ptr<NoticeBook> open(const std::filesystem::path& file);
  ~NoticeBook();
  NoticeBook(const NoticeBook&) = delete;
  NoticeBook& operator=(const NoticeBook&) = delete;

  bool isEmpty() const;
  bool insert(const std::vector<Notice>& notices, const std::vector<NoticeRead>& reads);

  // A kindergarten's notices newest first (by id, which the application's cache purge relies
  // on), page counted from 1, each marked read or not for the reader.
  NoticePage page(RecordId kindergartenId, RecordId readerId, long long page) const;
  std::optional<Notice> notice(RecordId id) const;
  bool markRead(RecordId noticeId, RecordId readerId);

 private:
  explicit NoticeBook(std::unique_ptr<kit::LockedStore> store);

  std::unique_ptr<kit::LockedStore> store_;
};

}  // namespace school
