#pragma once

#include <memory>

#include "kit/foundation/Value.h"

namespace kit {
class EntityDescription;
class Row;
}  // namespace kit

// The cached weeks of one schedule (courses or menus), one row per Monday on the device, read by
// the current user only. Main thread only; every save is written at once.
class WeekCache {
 public:
  // Declares the entity of a week cache: content, start_time, end_time, flag and mr_user.
  static kit::EntityDescription describe(const char* entityName);

  explicit WeekCache(const kit::EntityDescription& entity) : entity_(entity) {}

  // Stores the week's rows and layout type under the Monday of `offset`, taking the row over
  // from whichever user stored it before.
  void save(const kit::Value& rows, long offset, long flag) const;
  // The current user's row of that week, or none.
  std::shared_ptr<kit::Row> byPage(long offset) const;

 private:
  const kit::EntityDescription& entity_;
};

// A cached week as the schedule screens show it.
struct CachedWeek {
  kit::Value rows = kit::Value::array();
  std::string monday;
  long flag = 0;

  static CachedWeek from(const kit::Row& row);
};
