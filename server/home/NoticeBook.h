#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "kit/foundation/Result.h"
#include "kit/foundation/Value.h"
#include "server/home/Notice.h"

namespace kit {
class EntityDescription;
}

namespace school {

class SchoolDatabase;

// One page of notices as the application lists them.
struct NoticePage {
  kit::Value rows = kit::Value::array();
  long long totalPages = 0;
};

// The school notices and their per-account read marks.
class NoticeBook {
 public:
  static constexpr int kPageSize = 10;

  explicit NoticeBook(SchoolDatabase& database);
  ~NoticeBook();
  NoticeBook(const NoticeBook&) = delete;
  NoticeBook& operator=(const NoticeBook&) = delete;

  bool isEmpty() const;
  kit::Result<void> insert(const std::vector<Notice>& notices, const std::vector<NoticeRead>& reads);

  // A kindergarten's notices newest first (by id, which the application's cache purge relies
  // on), page counted from 1, each marked read or not for the reader.
  NoticePage page(RecordId kindergartenId, RecordId readerId, long long page) const;
  std::optional<Notice> notice(RecordId id) const;
  kit::Result<void> markRead(RecordId noticeId, RecordId readerId);

  // The tables it keeps.
  static std::vector<const kit::EntityDescription*> tables();

 private:
  SchoolDatabase& database_;
};

}  // namespace school
