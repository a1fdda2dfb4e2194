/*
 * A static front for the menu weeks: each call builds a WeekCache on the FoodModel entity, or asks
 * WeekDays about the week that lies offset weeks from the main run loop's current time.
 */
#include "schoolday/menu/FoodModel.h"

#include "kit/data/EntityDescription.h"
#include "kit/foundation/RunLoop.h"
#include "schoolday/week/WeekCache.h"
#include "schoolday/week/WeekDays.h"

// The entity is described once, on first use, and the same description is returned after that.
const kit::EntityDescription& FoodModel::entity() {
  static const kit::EntityDescription description = WeekCache::describe("FoodModel");
  return description;
}

void FoodModel::saveFoodData(const kit::Value& rows, long offset, long flag) {
  WeekCache(entity()).save(rows, offset, flag);
}

std::shared_ptr<kit::Row> FoodModel::getFoodByPage(long offset) { return WeekCache(entity()).byPage(offset); }

// Week arithmetic uses the main run loop's clock, so all three date calls count from the same now.
kit::Date FoodModel::dayByPage(long offset) { return WeekDays::dayByPage(kit::RunLoop::main().now(), offset); }

std::string FoodModel::weekMonDay(long offset) { return WeekDays::weekMonDay(kit::RunLoop::main().now(), offset); }

std::string FoodModel::weekSunDay(long offset) { return WeekDays::weekSunDay(kit::RunLoop::main().now(), offset); }
