/*
 * Connects the course week to its cache and its dates. Rows are saved and read per page offset
 * through a WeekCache over this model's entity, and a page's day and its Monday and Sunday strings
 * are worked out from the main run loop's current time.
 */
#include "schoolday/course/CourseModel.h"

#include "kit/data/EntityDescription.h"
#include "kit/foundation/RunLoop.h"
#include "schoolday/week/WeekCache.h"
#include "schoolday/week/WeekDays.h"

const kit::EntityDescription& CourseModel::entity() {
  // Built once on first use and shared by every WeekCache made here.
  static const kit::EntityDescription description = WeekCache::describe("CourseModel");
  return description;
}

void CourseModel::saveCourseData(const kit::Value& rows, long offset, long flag) {
  WeekCache(entity()).save(rows, offset, flag);
}

std::shared_ptr<kit::Row> CourseModel::getCourseByPage(long offset) { return WeekCache(entity()).byPage(offset); }

kit::Date CourseModel::dayByPage(long offset) { return WeekDays::dayByPage(kit::RunLoop::main().now(), offset); }

std::string CourseModel::weekMonDay(long offset) { return WeekDays::weekMonDay(kit::RunLoop::main().now(), offset); }

std::string CourseModel::weekSunDay(long offset) { return WeekDays::weekSunDay(kit::RunLoop::main().now(), offset); }
