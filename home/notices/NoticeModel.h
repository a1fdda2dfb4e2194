#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kit/foundation/Value.h"

namespace kit {
class EntityDescription;
class Row;
}  // namespace kit

// The cached school notices. The cache belongs to the device: no row names a user and no read
// filters by one. Main thread only; every change is saved at once.
//
// A NoticeModel is a handle on one live store row.
class NoticeModel {
 public:
  static const kit::EntityDescription& entity();

  // Upserts a notice from a server row, by its "id".
  static NoticeModel saveNotice(const kit::Value& notice);
  // Drops the cached notices that a fresh first page (server rows, newest first) proves stale:
  // those newer than its newest, and those in its id range that it lacks.
  static void deleteGTid(const kit::Value& firstPage);
  static void isRead(const NoticeModel& notice);
  // The first cached notices to show at once: pinned first, then by weight, then newest.
  static std::vector<NoticeModel> cachedNotices(std::size_t limit);

  explicit NoticeModel(std::shared_ptr<kit::Row> row);

  const std::shared_ptr<kit::Row>& row() const { return row_; }

  std::int64_t id() const;
  std::string title() const;
  std::string content() const;  // an HTML fragment
  std::string add_time() const;
  std::string add_time_i() const;
  std::string adder_user() const;
  std::string adder_id() const;
  std::int64_t is_top() const;
  std::int64_t sort() const;
  std::int64_t level() const;
  std::int64_t state() const;
  std::string is_read() const;  // "1" once read

 private:
  std::shared_ptr<kit::Row> row_;
};
