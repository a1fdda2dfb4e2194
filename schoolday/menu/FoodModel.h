#pragma once

#include <memory>
#include <string>

#include "kit/foundation/Date.h"
#include "kit/foundation/Value.h"

namespace kit {
class EntityDescription;
class Row;
}  // namespace kit

// The cached menu weeks (see WeekCache), with the week arithmetic of the schedule screens.
class FoodModel {
 public:
  static const kit::EntityDescription& entity();

  // Stores the week's rows under the Monday of `offset` with their layout type (0 day rows, 1 pictures).
  static void saveFoodData(const kit::Value& rows, long offset, long flag);
  // The current user's cached week, or none.
  static std::shared_ptr<kit::Row> getFoodByPage(long offset);

  // Today moved by whole weeks, at midnight; that week's Monday and Sunday as "yyyy-MM-dd".
  static kit::Date dayByPage(long offset);
  static std::string weekMonDay(long offset);
  static std::string weekSunDay(long offset);

 private:
  FoodModel() = delete;
};
